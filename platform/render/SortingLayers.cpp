// The layer list: "Background", "Default", "Foreground", "UI", then content's own.
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/log/Log.h"

namespace casita {
namespace {
// Holds one process-wide list of layer names in which a name's position is its sorting index; the
// list is built on first use, and names are only ever appended, so an index once handed out stays
// valid.
std::vector<std::string>& List() {
  static std::vector<std::string> list = {"Background", "Default", "Foreground", "UI"};
  return list;
}
}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::Write("render: unknown sorting layer '" + name + "', drawn as Default");
  // Index 1 is "Default" in the initial list, and additions go to the end.
  return 1;
}

bool SortingLayers::Exists(const std::string& name) {
  const auto& l = List();
  return std::find(l.begin(), l.end(), name) != l.end();
}

void SortingLayers::Add(const std::string& name) {
  if (!Exists(name)) List().push_back(name);
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

}  // namespace casita
