// Scene and template files (JSON). A scene file is {"objects": [object, ...]}; a template file
// is one object. An object:
//
//   { "name": "Cup", "tag": "Item", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": 15 (degrees about z, or [x, y, z]), "scale": [sx, sy],
//     "components": [ {"type": "SpriteRenderer", "sprite": "Items/item3", "sortingOrder": 5},
//                     {"type": "ItemController", "enabled": true, "floorAnchor": "Cup/Floor"} ],
//     "children": [ ... ] }
//
// A template instance: {"template": "Cup", "name": "Cup 2", "position": [...],
//   "components": [ {"type": "ItemController", "dontFallOnStart": true} ],   // merged by type
//   "overrides": [ {"path": "Floor", "position": [0, -0.4], "components": [...]} ],
//   "children": [ ... ] }                                                    // added
// References are object paths relative to the file's root: in a scene the first name is one of
// the file's root objects ("Main/Rooms/Kitchen"); in a template the path starts below the
// template's root ("" is the root). {"template": "Name"} refers to a loaded template. A field of
// component type takes the first component of that type on the object at the path.
// Errors name the file and the object path, are logged with "scene: " and never stop the load:
// the bad component, field or reference is skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/World.h"

namespace casita {

struct LoadResult {
  std::vector<Ref<GameObject>> roots;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

enum class LoadMode { Additive, Single };

class SceneLoader {
 public:
  // Scene by name from "<root>/scenes/<name>.json". Single mode first removes every object of
  // the world (do it between frames, not from inside a behaviour).
  static LoadResult LoadScene(World& world, const std::string& name, LoadMode mode = LoadMode::Single);
  static LoadResult LoadSceneFile(World& world, const std::string& file, LoadMode mode = LoadMode::Additive);
  static LoadResult LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& label,
                                  Transform* parent = nullptr);
  static LoadResult LoadSceneText(World& world, const std::string& text, const std::string& label,
                                  Transform* parent = nullptr);

  // The prototype of a template from "<root>/templates/<name>.json", or else from
  // "<root>/rooms/<name>.json", loaded once per world and kept inactive under
  // world.templateRoot(); nullptr when missing or unreadable. Each room of the house is a
  // template of its own in rooms/; an instance of a room in a scene is built in place from its
  // file (references starting at the room's root) and keeps no prototype.
  static GameObject* GetTemplate(World& world, const std::string& name, std::vector<std::string>* errors = nullptr);
  // Registers a template from JSON text under a name (tests, generated content).
  static GameObject* DefineTemplate(World& world, const std::string& name, const std::string& json,
                                    std::vector<std::string>* errors = nullptr);
  // The file of a template by name, looked up in the template folders in order.
  static std::optional<std::string> FindTemplateFile(const std::string& name);
  // Names of every scene and template file under the roots (rooms are templates).
  static std::vector<std::string> SceneNames();
  static std::vector<std::string> TemplateNames();
};

// JSON of every object of the world: path, active, world and local position, components with
// their reflected fields.
nlohmann::json DumpWorld(World& world);

}  // namespace casita
