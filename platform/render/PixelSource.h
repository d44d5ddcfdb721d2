// Pictures whose pixels come later: a texture loaded from a file may be made with its size only
// (rgba empty) and decoded when something first needs its pixels (drawing it, reading its alpha,
// a mask made from it), so that art nobody looks at yet takes no memory.
//   if (!EnsurePixels(texture)) return;   // before reading texture.rgba of a loaded picture
#pragma once

namespace casita {

struct Texture;

// True when t.rgba holds width * height * 4 bytes, decoding them first when they were left for
// later; false when there are none to be had (the loader logs why).
bool EnsurePixels(Texture& t);

// What decodes left-for-later textures (Resources installs it); it returns false for a texture
// it knows nothing of.
using PixelLoader = bool (*)(Texture& t);
void SetPixelLoader(PixelLoader loader);

}  // namespace casita
