// Render textures named in content: a camera in one file draws into "Board", a sprite renderer
// in another shows it, and both hold the same texture; copies and the dump keep the name; a
// bad name or size is a load error the content check reports.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"

namespace casita::test {
namespace {

// The painting's camera (on its own layer, far right of the room) and the stroke it sees.
constexpr const char* kPaintingScene = R"({"objects": [
  {"name": "Painting Camera", "position": [20, 0, -10],
   "components": [{"type": "Camera", "targetTexture": "Board", "cullingMask": 256, "depth": 1,
                   "orthographicSize": 1, "backgroundColor": [1, 1, 0, 1]}]},
  {"name": "Stroke", "layer": 8, "position": [20, 0],
   "components": [{"type": "SpriteRenderer", "sprite": "Paint/Green"}]}]})";

// The room's board, in a file of its own, showing the same texture at the origin.
constexpr const char* kRoomScene = R"({"objects": [
  {"name": "Room Board", "position": [0, 0],
   "components": [{"type": "SpriteRenderer", "sprite": {"renderTexture": "Board"}}]}]})";

class SceneRenderTextureTest : public RenderTest {
 protected:
  SceneRenderTextureTest() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("casita-rendertexture-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // 160 x 90 pixels shown at 100 a unit: the board is 1.6 x 0.9 units.
    Write("rendertextures/Board.json", R"({"width": 160, "height": 90, "pixelsPerUnit": 100})");
    Write("rendertextures/Huge.json", R"({"width": 100000, "height": 90})");
    Write("rendertextures/Flat.json", R"({"width": 160})");
    WriteGreenPng(dir_ / "sprites/Paint/Green.png", 100, 100);  // 1 x 1 unit
    oldRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
  }
  ~SceneRenderTextureTest() override {
    Resources::SetRoots(oldRoots_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file) << text;
  }
  static void WriteGreenPng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }

  // Both files loaded into the world without an error.
  void LoadBoth() {
    for (const char* scene : {kPaintingScene, kRoomScene}) {
      const LoadResult r = LoadScene(scene);
      for (const auto& e : r.errors) ADD_FAILURE() << e;
    }
  }
  Camera* PaintingCamera() const { return world->Find("Painting Camera")->GetComponent<Camera>(); }
  SpriteRenderer* Board() const { return world->Find("Room Board")->GetComponent<SpriteRenderer>(); }

  std::filesystem::path dir_;
  std::vector<std::string> oldRoots_;
};

TEST_F(SceneRenderTextureTest, TheBoardShowsWhatThePaintingCameraDraws) {
  LoadBoth();
  ASSERT_TRUE(PaintingCamera()->targetTexture);
  ASSERT_TRUE(Board()->sprite);
  // One texture: the camera's target is the picture of the board's sprite.
  EXPECT_EQ(PaintingCamera()->targetTexture.get(), Board()->sprite->texture.get());
  EXPECT_EQ(PaintingCamera()->targetTexture->width, 160);
  EXPECT_FLOAT_EQ(Board()->sprite->size().x, 1.6f);

  // The painting's camera sees 3.56 x 2 units at 45 pixels a unit: the 1-unit stroke covers
  // 45 pixels in the middle of the 160-pixel board, 0.45 units on the screen at 100 a unit.
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({0.18f, 0.1f}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({0.3f, 0}), Expect(kYellow)));      // the painting's background
  EXPECT_TRUE(Near(At({0.7f, 0.4f}), Expect(kYellow)));   // a corner of the board
  EXPECT_TRUE(Near(At({0.9f, 0}), Expect(kBackground)));  // beside the board: the room

  // The stroke moves half a unit right in the painting: the board follows in the next frame.
  world->Find("Stroke")->transform().SetPosition({20.5f, 0, 0});
  DrawFrame();
  EXPECT_TRUE(Near(At({0.3f, 0}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({-0.1f, 0}), Expect(kYellow)));
}

TEST_F(SceneRenderTextureTest, CopiesAndTheDumpKeepTheName) {
  LoadBoth();
  GameObject* copy = world->Instantiate(*world->Find("Painting Camera"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Camera>()->targetTexture.get(), PaintingCamera()->targetTexture.get());
  GameObject* boardCopy = world->Instantiate(*world->Find("Room Board"));
  EXPECT_EQ(boardCopy->GetComponent<SpriteRenderer>()->sprite.get(), Board()->sprite.get());

  int named = 0;
  const nlohmann::json dump = DumpWorld(*world);
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"]) {
      if (c["type"] == "Camera" && c["targetTexture"] == "Board") ++named;
      if (c["type"] == "SpriteRenderer" && c["sprite"] == nlohmann::json{{"renderTexture", "Board"}}) ++named;
    }
  EXPECT_EQ(named, 4);  // two cameras, two boards
  // A texture made at run time is not taken for the named one, even under the same name.
  PaintingCamera()->targetTexture = Texture::Create(4, 4);
  PaintingCamera()->targetTexture->renderTarget = true;
  PaintingCamera()->targetTexture->name = "Board";
  int runtime = 0;
  const nlohmann::json again = DumpWorld(*world);
  for (const auto& o : again["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "Camera" && c["targetTexture"] == "<runtime>") ++runtime;
  EXPECT_EQ(runtime, 1);
}

struct BadNameCase {
  const char* name;
  const char* component;  // the one component of an object "Bad"
  const char* error;      // how the load error ends
};

TEST_F(SceneRenderTextureTest, BadNamesAndSizesAreLoadErrors) {
  const BadNameCase cases[] = {
      {"camera names no file", R"({"type": "Camera", "targetTexture": "Nope"})",
       "Bad: Camera.targetTexture: missing render texture 'Nope'"},
      {"sprite names no file", R"({"type": "SpriteRenderer", "sprite": {"renderTexture": "Nope"}})",
       "Bad: SpriteRenderer.sprite: missing render texture 'Nope'"},
      {"size beyond the limit", R"({"type": "Camera", "targetTexture": "Huge"})",
       "Bad: Camera.targetTexture: missing render texture 'Huge'"},
      {"no height", R"({"type": "SpriteRenderer", "sprite": {"renderTexture": "Flat"}})",
       "Bad: SpriteRenderer.sprite: missing render texture 'Flat'"},
      {"not a name", R"({"type": "Camera", "targetTexture": 3})",
       "Bad: bad value for field 'targetTexture' on Camera (expected render texture)"},
      {"another key", R"({"type": "SpriteRenderer", "sprite": {"texture": "Board"}})",
       "Bad: bad value for field 'sprite' on SpriteRenderer (expected sprite)"},
  };
  for (const BadNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadResult r =
        LoadScene(std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(r.errors[0].ends_with(c.error)) << r.errors[0];
    ASSERT_EQ(r.roots.size(), 1u);
    for (const auto& comp : r.roots[0]->components()) {
      if (auto* cam = dynamic_cast<Camera*>(comp.get())) {
        EXPECT_EQ(cam->targetTexture, nullptr);
      }
      if (auto* sr = dynamic_cast<SpriteRenderer*>(comp.get())) {
        EXPECT_EQ(sr->sprite, nullptr);
      }
    }
    world->DestroyImmediate(r.roots[0].get());
  }
  // A bad size says which file and what it needs.
  EXPECT_GE(LogCount("resources: render texture Huge needs a width and height of 1 to 4096 pixels: " +
                     (dir_ / "rendertextures/Huge.json").string()),
            1);
}

}  // namespace
}  // namespace casita::test
