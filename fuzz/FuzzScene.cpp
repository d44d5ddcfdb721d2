// Fuzz target: scene files, loaded into a fresh world with the game's components and templates,
// stepped for a frame and dumped, then thrown away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/Script.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace casita;
  static const bool once = [] {
    Resources::SetRoots({CASITA_CONTENT_DIR});  // templates and texts; pictures are not needed
    PlayerPrefs::OpenInMemory();
    return true;
  }();
  (void)once;
  Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  World world;
  SceneLoader::LoadSceneText(world, text, "fuzz-scene");
  world.Step(1.0f / 60.0f);
  DumpGameStateText(world);
  return 0;
}
