// casita_init_saved_data: the authoring pass over a house scene. Loads the scene, numbers every
// item and item holder room by room and fills in the items' initial places (the room manager's
// InitializeSavedDataOnItems), then writes the numbers back into the scene file, keeping its
// layout: short values on one line, longer ones broken over lines.
//
//   casita_init_saved_data [--check] [SCENE.json]     (default: content/scenes/Main.json)
//   --check   write nothing; exit 1 when the file's numbers differ from a fresh pass
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

using namespace casita;
// The file is patched in place, so keys keep their order.
using json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kLineWidth = 110;  // characters before a value is broken over lines

// ==== the file's layout ===========================================================================

std::string OneLine(const json& v) {
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      s += (first ? "" : ", ") + json(it.key()).dump() + ": " + OneLine(it.value());
      first = false;
    }
    return s + "}";
  }
  if (v.is_array()) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + OneLine(v[i]);
    return s + "]";
  }
  return v.dump();
}

std::string Layout(const json& v, std::size_t indent) {
  std::string s = OneLine(v);
  if (s.size() + indent <= kLineWidth || !v.is_structured() || v.empty()) return s;
  const std::string pad(indent + 2, ' ');
  std::string out = v.is_array() ? "[\n" : "{\n";
  bool first = true;
  if (v.is_array()) {
    for (const json& x : v) {
      out += (first ? "" : ",\n") + pad + Layout(x, indent + 2);
      first = false;
    }
  } else {
    for (auto it = v.begin(); it != v.end(); ++it) {
      out += (first ? "" : ",\n") + pad + json(it.key()).dump() + ": " + Layout(it.value(), indent + 2);
      first = false;
    }
  }
  return out + "\n" + std::string(indent, ' ') + (v.is_array() ? "]" : "}");
}

// A float as the shortest text that reads back to it (so -4.4f is written -4.4).
json Number(float f) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? json(std::stod(std::string(buf, p))) : json(f);
}

// ==== finding an object's entry in the file =========================================================

std::string DisplayName(const json& node) {
  if (node.contains("name") && node["name"].is_string()) return node["name"];
  if (node.contains("template") && node["template"].is_string()) return node["template"];
  return "GameObject";
}

// The component list to write into for the object at `path` ("Rooms/Kitchen/Items/Cup"): the
// object's own entry, or an override of the template instance that holds it.
json* ComponentsFor(json& scene, const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
  json* list = &scene["objects"];
  json* node = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    json* found = nullptr;
    if (list && list->is_array())
      for (json& child : *list)
        if (DisplayName(child) == parts[i]) {
          found = &child;
          break;
        }
    if (!found) {
      if (!node || !node->contains("template")) return nullptr;
      // Inside a template's own tree: an override of the instance.
      std::string rest;
      for (std::size_t k = i; k < parts.size(); ++k) rest += (rest.empty() ? "" : "/") + parts[k];
      json& overrides = (*node)["overrides"];
      if (!overrides.is_array()) overrides = json::array();
      for (json& o : overrides)
        if (o.value("path", std::string()) == rest) return &o["components"];
      overrides.push_back({{"path", rest}, {"components", json::array()}});
      return &overrides.back()["components"];
    }
    node = found;
    list = node->contains("children") ? &(*node)["children"] : nullptr;
  }
  return node ? &(*node)["components"] : nullptr;
}

json& ComponentEntry(json& components, const std::string& type) {
  if (!components.is_array()) components = json::array();
  for (json& c : components)
    if (c.value("type", std::string()) == type) return c;
  components.push_back({{"type", type}});
  return components.back();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string file = std::string(CASITA_CONTENT_DIR) + "/scenes/Main.json";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") check = true;
    else if (a == "--help" || a == "-h") {
      std::puts("casita_init_saved_data [--check] [SCENE.json]");
      return 0;
    } else file = a;
  }

  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 2;
  }
  json scene;
  std::stringstream text;
  text << in.rdbuf();
  try {
    scene = json::parse(text.str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
    return 2;
  }

  World world;
  const LoadResult loaded = SceneLoader::LoadSceneJson(world, nlohmann::json::parse(text.str()), file);
  for (const std::string& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
  RoomManager* rooms = world.FindObjectOfType<RoomManager>(true);
  if (!rooms) {
    std::fprintf(stderr, "%s has no RoomManager\n", file.c_str());
    return 2;
  }
  Log::Clear();
  rooms->InitializeSavedDataOnItems();
  for (const std::string& line : Log::Lines()) std::printf("%s\n", line.c_str());

  const json before = scene;
  int items = 0, holders = 0;
  for (ItemController* item : world.FindObjectsOfType<ItemController>(true)) {
    json* comps = ComponentsFor(scene, world.PathOf(item->gameObject()));
    if (!comps) continue;
    const ItemSavedData& d = item->itemSavedData;
    json& entry = ComponentEntry(*comps, item->TypeName())["itemSavedData"];
    if (!entry.is_object()) entry = json::object();
    entry["itemId"] = d.itemId;
    entry["intitialZonaId"] = d.intitialZonaId;
    entry["initialSavePoint"] = {Number(d.initialSavePoint.x), Number(d.initialSavePoint.y), Number(d.initialSavePoint.z)};
    entry["initialIsInItemHolder"] = d.initialIsInItemHolder;
    entry["initialItemHolder"] = d.initialItemHolder;
    ++items;
  }
  for (ItemHolderController* holder : world.FindObjectsOfType<ItemHolderController>(true)) {
    json* comps = ComponentsFor(scene, world.PathOf(holder->gameObject()));
    if (!comps) continue;
    ComponentEntry(*comps, holder->TypeName())["itemHolderId"] = holder->itemHolderId;
    ++holders;
  }

  if (check) {
    const bool same = before == scene;
    std::printf("%s: %d items, %d holders, %s\n", file.c_str(), items, holders,
                same ? "numbers up to date" : "numbers out of date (run without --check)");
    return same ? 0 : 1;
  }
  std::ofstream out(file, std::ios::trunc);
  out << Layout(scene, 0) << "\n";
  std::printf("%s: %d items, %d holders numbered\n", file.c_str(), items, holders);
  return out ? 0 : 2;
}
