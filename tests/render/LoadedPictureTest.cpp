// A picture loaded from a file lets its pixels go once the GPU has them, and is drawn exactly as
// the same picture made in code, on every frame after and after a device reset (it is decoded
// again). A loaded picture the game changes keeps its pixels and shows the change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/assets/Resources.h"
#include "platform/render/PixelSource.h"

namespace casita::test {
namespace {

// A picture with a colour ramp and a soft transparent edge, so that every texel counts.
void WriteRampPng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 255 / w), p[1] = static_cast<uint8_t>(y * 255 / h), p[2] = 140;
      p[3] = static_cast<uint8_t>(std::min({x, y, w - 1 - x, h - 1 - y, 8}) * 255 / 8);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

int DifferentPixels(const Texture& a, const Texture& b) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 3) != 0;
  return n;
}

class LoadedPictureTest : public RenderTest {
 protected:
  LoadedPictureTest() {
    dir_ = std::filesystem::temp_directory_path() / ("casita-loadedpicture-" + std::to_string(::getpid()));
    // A small picture (it lives in the atlas) and a big one (a texture of its own).
    WriteRampPng(dir_ / "sprites/Pics/small.png", 120, 90);
    WriteRampPng(dir_ / "sprites/Pics/big.png", 700, 300);
    oldRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
  }
  ~LoadedPictureTest() override {
    Resources::ClearCache();
    Resources::SetRoots(oldRoots_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The same picture made in code from the file, which the loader knows nothing of.
  std::shared_ptr<Sprite> FromCode(const char* name) const {
    return Sprite::Create(Resources::LoadTextureFile((dir_ / "sprites/Pics" / (std::string(name) + ".png")).string()));
  }

  static constexpr std::pair<const char*, Vec3> kPlaces[] = {{"small", {-5.3f, 2.1f, 0}}, {"big", {2.f, -1.5f, 0}}};
  std::filesystem::path dir_;
  std::vector<std::string> oldRoots_;
};

TEST_F(LoadedPictureTest, PixelsGoOnceDrawnAndComeBackTheSameAfterADeviceReset) {
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<SpriteRenderer*> renderers;
  for (const auto& [name, at] : kPlaces) {
    auto sprite = Resources::LoadSprite(std::string("Pics/") + name);
    ASSERT_TRUE(sprite);
    renderers.push_back(AddSprite(name, at, sprite));
    textures.push_back(sprite->texture);
  }
  DrawFrame();
  const auto loaded = frame;
  for (const auto& t : textures) EXPECT_TRUE(t->rgba.empty()) << t->name << " keeps its pixels after the upload";

  DrawFrame();  // from the GPU copies alone
  EXPECT_EQ(DifferentPixels(*frame, *loaded), 0);

  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
  window().PumpEvents();
  DrawFrame();
  ASSERT_TRUE(Log::Contains("render: device reset, textures are made again"));
  EXPECT_EQ(DifferentPixels(*frame, *loaded), 0) << "decoded again for the new device";
  for (const auto& t : textures) EXPECT_TRUE(t->rgba.empty()) << t->name;

  // And all along exactly what the same pictures made in code draw.
  for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->sprite = FromCode(kPlaces[i].first);
  DrawFrame();
  EXPECT_EQ(DifferentPixels(*frame, *loaded), 0);
  EXPECT_FALSE(renderers[0]->sprite->texture->rgba.empty()) << "a picture made in code keeps its pixels";
}

TEST_F(LoadedPictureTest, APictureTheGameChangesKeepsItsPixelsAndShowsTheChange) {
  for (const auto& [name, at] : kPlaces) {
    SCOPED_TRACE(name);
    auto sprite = Resources::LoadSprite(std::string("Pics/") + name);
    ASSERT_TRUE(sprite);
    SpriteRenderer* sr = AddSprite(name, at, sprite);
    DrawFrame();
    Texture& t = *sprite->texture;
    ASSERT_TRUE(EnsurePixels(t));
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) t.rgba[i] = t.rgba[i + 1] = t.rgba[i + 2] = t.rgba[i + 3] = 255;
    ++t.version;
    for (int i = 0; i < 2; ++i) {
      DrawFrame();
      EXPECT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width) * t.height * 4) << "frame " << i;
      EXPECT_TRUE(Near(At({at.x, at.y}), {255, 255, 255})) << "frame " << i;
    }
    world->Destroy(&sr->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace casita::test
