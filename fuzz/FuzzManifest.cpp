// Fuzz target: the sprite manifest (JSON) that sits beside hand-made pictures.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/SpriteManifest.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  casita::Log::Clear();
  casita::ReadSpriteManifest(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/manifest.json");
  return 0;
}
