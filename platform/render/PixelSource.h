// Pictures whose pixels come and go: a texture loaded from a file is made with its size only
// (rgba empty) and decoded when something first needs its pixels (drawing it, reading its alpha,
// a mask made from it); once the GPU has them the renderer lets them go again, and they are
// decoded again when needed once more, so that art takes memory only while it is being read.
//   if (!EnsurePixels(texture)) return;   // before reading texture.rgba of a loaded picture
#pragma once

namespace casita {

struct Texture;

// True when t.rgba holds width * height * 4 bytes, decoding them first when they were left for
// later; false when there are none to be had (the loader logs why).
bool EnsurePixels(Texture& t);

// Lets go of t.rgba when the pixels can be decoded again as they are (a picture loaded from a
// file and not changed since); true when they went. Anything else keeps its pixels.
bool ReleasePixels(Texture& t);

// What decodes left-for-later textures and lets go of loaded ones (Resources installs them);
// each returns false for a texture it knows nothing of.
using PixelLoader = bool (*)(Texture& t);
using PixelReleaser = bool (*)(Texture& t);
void SetPixelLoader(PixelLoader loader, PixelReleaser releaser = nullptr);

}  // namespace casita
