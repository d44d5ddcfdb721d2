// casita_init_saved_data: the authoring pass over the house. Loads the main scene with its rooms
// (content/rooms/<Room>.json, instanced by the scene), numbers every item and item holder room by
// room (the room manager's InitializeSavedDataOnItems), then writes the numbers back into the
// file that holds each item or holder: its room's file, or the scene for anything outside a room.
// Only the ids are written: an item's initial place is where the file puts it, read off the
// loaded house by the game (RoomManager::FillInitialPlaces), so it is stored once.
// Files keep their layout: short values on one line, longer ones broken over lines; an object
// with children always has its children one a line, so that additions to two groups of a room
// (Chairs, Holders, Items, ...) touch different lines.
//
//   casita_init_saved_data [--check] [--content DIR] [SCENE.json]
//   --check          write nothing; exit 1 when a file's numbers differ from a fresh pass
//   --content DIR    the content folder (scenes/, rooms/, templates/) instead of content/;
//                    the scene defaults to DIR/scenes/Main.json
// Exit codes: 0 done (or up to date), 1 out of date (--check), 2 unreadable input or an item
// or holder the files do not hold.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomManager.h"
#include "platform/assets/Resources.h"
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

// Objects of the tree (those with a "children" list) and non-empty children lists are always
// broken over lines.
bool AlwaysBroken(const json& v, bool isChildren) {
  if (isChildren) return v.is_array() && !v.empty();
  return v.is_object() && v.contains("children");
}

std::string Layout(const json& v, std::size_t indent, bool isChildren = false) {
  std::string s = OneLine(v);
  if (!AlwaysBroken(v, isChildren) && (s.size() + indent <= kLineWidth || !v.is_structured() || v.empty())) return s;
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
      out += (first ? "" : ",\n") + pad + json(it.key()).dump() + ": " + Layout(it.value(), indent + 2, it.key() == "children");
      first = false;
    }
  }
  return out + "\n" + std::string(indent, ' ') + (v.is_array() ? "]" : "}");
}

// ==== the files of the house =========================================================================

// One JSON file of the house as read, and as the pass leaves it.
struct HouseFile {
  std::string path;
  json original;
  json patched;
};

std::optional<json> ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    return std::nullopt;
  }
}

// The room files: the templates found in the rooms folder, by name, read once.
class Rooms {
 public:
  // The room file of template `name`, or nullptr when `name` is not a room (a shared template
  // such as Item or Door, whose file is never patched).
  HouseFile* Find(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second.get();
    std::unique_ptr<HouseFile>& slot = files_[name];
    const auto file = SceneLoader::FindTemplateFile(name);
    if (!file || std::filesystem::path(*file).parent_path().filename() != "rooms") return nullptr;
    auto j = ReadFile(*file);
    if (!j || !j->is_object()) return nullptr;
    slot = std::make_unique<HouseFile>(HouseFile{*file, *j, *j});
    order_.push_back(slot.get());
    return slot.get();
  }
  const std::vector<HouseFile*>& files() const { return order_; }

 private:
  std::map<std::string, std::unique_ptr<HouseFile>> files_;
  std::vector<HouseFile*> order_;
};

// ==== finding an object's entry in the files ==========================================================

std::string DisplayName(const json& node) {
  if (node.contains("name") && node["name"].is_string()) return node["name"];
  if (node.contains("template") && node["template"].is_string()) return node["template"];
  return "GameObject";
}

json* ChildNamed(json* list, const std::string& name, Rooms& rooms) {
  if (!list || !list->is_array()) return nullptr;
  for (json& child : *list) {
    std::string shown = DisplayName(child);
    // An unnamed instance of a room keeps the name of the room file's root.
    if (!child.contains("name") && child.contains("template") && child["template"].is_string())
      if (HouseFile* room = rooms.Find(child["template"])) shown = DisplayName(room->patched);
    if (shown == name) return &child;
  }
  return nullptr;
}

// The component list to write into for the object at `path` ("Rooms/Kitchen/Items/Cup"): the
// object's own entry in the scene or in its room's file, or an override of the template instance
// that holds it.
json* ComponentsFor(json& scene, const std::string& path, Rooms& rooms) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
  json* list = &scene["objects"];
  json* node = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    json* found = ChildNamed(list, parts[i], rooms);
    if (!found && node && node->contains("template") && (*node)["template"].is_string())
      if (HouseFile* room = rooms.Find((*node)["template"])) {
        // Below a room instance: the room's own file.
        node = &room->patched;
        list = node->contains("children") ? &(*node)["children"] : nullptr;
        found = ChildNamed(list, parts[i], rooms);
      }
    if (!found) {
      if (!node || !node->contains("template")) return nullptr;
      // Inside a shared template's own tree: an override of the instance.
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

// The keys of an item's initial place, which the game reads off the house and the files no
// longer hold.
constexpr const char* kDerivedKeys[] = {"intitialZonaId", "initialSavePoint", "initialIsInItemHolder",
                                        "initialItemHolder"};

bool WriteFile(const HouseFile& f) {
  std::ofstream out(f.path, std::ios::trunc);
  out << Layout(f.patched, 0) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string content = CASITA_CONTENT_DIR;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::puts("casita_init_saved_data [--check] [--content DIR] [SCENE.json]");
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "unknown option %s (see --help)\n", a.c_str());
      return 2;
    } else {
      file = a;
    }
  }
  if (file.empty()) file = content + "/scenes/Main.json";
  // The content folder in place of the source tree's; the generated pictures stay where they are.
  std::vector<std::string> roots = Resources::Roots();
  std::erase(roots, std::string(CASITA_CONTENT_DIR));
  roots.insert(roots.begin(), content);
  Resources::SetRoots(roots);

  auto sceneJson = ReadFile(file);
  if (!sceneJson) return 2;
  HouseFile scene{file, *sceneJson, *sceneJson};

  World world;
  const LoadResult loaded = SceneLoader::LoadSceneJson(world, nlohmann::json::parse(scene.original.dump()), file);
  for (const std::string& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!loaded.ok()) {
    // A room missing from the load would shift the numbers of every room after it.
    std::fprintf(stderr, "%s: the house does not load cleanly; nothing numbered\n", file.c_str());
    return 2;
  }
  RoomManager* manager = world.FindObjectOfType<RoomManager>(true);
  if (!manager) {
    std::fprintf(stderr, "%s has no RoomManager\n", file.c_str());
    return 2;
  }
  Log::Clear();
  manager->InitializeSavedDataOnItems();
  for (const std::string& line : Log::Lines()) std::printf("%s\n", line.c_str());

  Rooms rooms;
  int items = 0, holders = 0, unplaced = 0;
  for (ItemController* item : world.FindObjectsOfType<ItemController>(true)) {
    json* comps = ComponentsFor(scene.patched, world.PathOf(item->gameObject()), rooms);
    if (!comps) {
      ++unplaced;
      std::fprintf(stderr, "%s: no entry in the files\n", world.PathOf(item->gameObject()).c_str());
      continue;
    }
    json& entry = ComponentEntry(*comps, item->TypeName())["itemSavedData"];
    if (!entry.is_object()) entry = json::object();
    entry["itemId"] = item->itemSavedData.itemId;
    for (const char* key : kDerivedKeys) entry.erase(key);
    ++items;
  }
  for (ItemHolderController* holder : world.FindObjectsOfType<ItemHolderController>(true)) {
    json* comps = ComponentsFor(scene.patched, world.PathOf(holder->gameObject()), rooms);
    if (!comps) {
      ++unplaced;
      std::fprintf(stderr, "%s: no entry in the files\n", world.PathOf(holder->gameObject()).c_str());
      continue;
    }
    ComponentEntry(*comps, holder->TypeName())["itemHolderId"] = holder->itemHolderId;
    ++holders;
  }

  std::vector<const HouseFile*> files = {&scene};
  for (const HouseFile* f : rooms.files()) files.push_back(f);
  int stale = 0;
  for (const HouseFile* f : files) {
    if (f->original == f->patched) continue;
    ++stale;
    if (check) {
      std::printf("%s: numbers out of date (run casita_init_saved_data without --check)\n", f->path.c_str());
    } else if (!WriteFile(*f)) {
      std::fprintf(stderr, "cannot write %s\n", f->path.c_str());
      return 2;
    } else {
      std::printf("%s: numbered\n", f->path.c_str());
    }
  }
  std::printf("%s: %zu files, %d items, %d holders, %s\n", file.c_str(), files.size(), items, holders,
              stale == 0 ? "numbers up to date" : check ? "numbers out of date" : "numbers written");
  if (unplaced > 0) return 2;
  return check && stale > 0 ? 1 : 0;
}
