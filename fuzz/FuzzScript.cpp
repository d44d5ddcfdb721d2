// Fuzz target: script files, read line by line into commands.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<casita::ScriptError> error;
  casita::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
