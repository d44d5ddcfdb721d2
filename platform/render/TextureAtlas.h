// Packs small pictures into a few large GPU textures, so that sprites with different pictures
// are drawn in one call: software GL (the headless runs, many small machines) pays dearly for
// every texture switch. Used by the Renderer only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace casita {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 2048;  // pixels a side of one page
  static constexpr int kMaxSide = 512;    // pictures larger than this keep a texture of their own
  static constexpr int kMaxPages = 8;    // the whole house's small pictures fit in about six
  static constexpr int kPadding = 1;      // border of repeated edge pixels, so filtering never
                                          // picks up a neighbour

  struct Page;
  // A picture's place on a page. Holding it keeps the page; a page nobody holds is reused.
  struct Slot {
    std::shared_ptr<Page> page;
    int x = 0, y = 0, width = 0, height = 0;  // the picture itself, inside its padding
    SDL_Texture* texture() const;
    // A texture coordinate of the picture (0..1) on the page.
    Vec2 Map(Vec2 uv) const;
  };

  // `owner` lives exactly as long as the SDL renderer: pages outliving it free nothing.
  TextureAtlas(SDL_Renderer* sdl, std::weak_ptr<const void> owner);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // A place for a w x h picture; an empty slot (no page) when it is too big or nothing fits.
  Slot Place(int w, int h);
  // Copies the picture (w * h * 4 bytes RGBA, top row first, rows `stride` bytes apart; 0 for
  // w * 4) into its slot with the padding.
  bool Upload(const Slot& slot, const uint8_t* rgba, int stride = 0);
  // Forgets every page (after a device reset); slots still held keep their old page alive
  // but are never drawn again by the renderer.
  void Clear();
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  bool Fits(Page& p, int w, int h, Slot& out);
  std::shared_ptr<Page> NewPage();

  SDL_Renderer* sdl_;
  std::weak_ptr<const void> owner_;
  std::vector<std::shared_ptr<Page>> pages_;
  std::vector<uint8_t> staging_;
};

}  // namespace casita
