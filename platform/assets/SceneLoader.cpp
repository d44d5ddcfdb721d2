// Building object trees from JSON: objects, components, fields, template instances, and the
// references resolved once the whole file exists. Also the state dump.
#include "platform/assets/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace casita {
namespace {

// ==== types ===================================================================================

// Where paths of a reference start: the roots of a scene file, or a template's root.
struct Scope {
  std::vector<GameObject*> roots;  // scene: the file's roots, first path name is one of them
  // When set, Resolve starts every lookup here and ignores roots; null means the references belong
  // to a scene file.
  GameObject* templateRoot = nullptr;
};

// A reference field read before its target may exist. It holds raw pointers into the component and
// to the Scope, so both must stay alive until ResolveRefs has run. The Scope is held by pointer
// because its roots or templateRoot are filled in after the reference is queued.
struct PendingRef {
  RefBase* target;
  nlohmann::json value;
  RefPicker pick;
  const char* targetType;
  const Scope* scope;
  std::string where;  // "file: object path: Component.field"
};

// Builds the objects of one file and collects its references and errors. A nested room or template
// gets a Builder of its own, with its own label, queue and scope, and its errors are then appended
// to the outer list.
class Builder : public FieldReader {
 public:
  Builder(World& world, std::string label) : world_(world), label_(std::move(label)) {}

  GameObject* BuildObject(const nlohmann::json& j, Transform* parent, const Scope& scope);
  void ResolveRefs();
  std::vector<std::string> errors;

  // Called back from a field's read. The place and scope come from where_ and currentScope_, so
  // both must describe the field being read at that moment.
  void DeferRef(RefBase& target, const nlohmann::json& value, RefPicker pick, const char* targetType) override {
    pending_.push_back({&target, value, pick, targetType, currentScope_, where_});
  }

  void ResourceMissing(const char* kind, const std::string& path) override {
    Error(where_, std::string("missing ") + kind + " '" + path + "'");
  }

  // Logs at once as well as storing, so lists merged from a nested Builder are copied without
  // being logged again.
  void Error(const std::string& where, const std::string& what) {
    errors.push_back(label_ + ": " + where + ": " + what);
    Log::Write("scene: " + errors.back());
  }

 private:
  void ApplyPlacement(GameObject& go, const nlohmann::json& j, const std::string& path);
  void ApplyComponents(GameObject& go, const nlohmann::json& list, const std::string& path, bool mergeByType);
  void ApplyFields(Component& c, const nlohmann::json& j, const std::string& path);
  void ApplyOverrides(GameObject& root, const nlohmann::json& list, const std::string& path);
  GameObject* Resolve(const std::string& path, const Scope& scope) const;
  GameObject* BuildRoom(const std::string& name, const std::string& file, Transform* parent,
                        const std::string& parentPath);

  World& world_;
  std::string label_;
  std::vector<PendingRef> pending_;
  const Scope* currentScope_ = nullptr;
  // Place of the field being read, set by ApplyFields just before the read and copied into
  // references and resource errors.
  std::string where_;
  std::vector<std::string> roomsOpen_;  // rooms being built, outermost first
};

// Where templates are looked up, in order: shared pieces first, then the house's rooms.
const char* const kTemplateFolders[] = {"templates", "rooms"};

// Templates loaded in the current world, by name.
std::map<std::string, Ref<GameObject>>& TemplateCache() {
  // Shared by the whole process and keyed by name alone. An entry whose object is gone tests
  // false, and GetTemplate drops it when it comes across one.
  static std::map<std::string, Ref<GameObject>> cache;
  return cache;
}

// A template file from the rooms folder: a room of the house.
bool IsRoomFile(const std::string& file) {
  // Looks at the folder that directly holds the file: "content/rooms/kitchen.json" is a room,
  // "content/templates/lamp.json" is not.
  return std::filesystem::path(file).parent_path().filename() == kTemplateFolders[1];
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::vector<std::string>& errors);

// Uses the name the object has at the time of the call, so a path taken before a rename is out of
// date afterwards.
std::string ObjectPathIn(const GameObject& go, const std::string& parentPath) {
  return parentPath.empty() ? go.name : parentPath + "/" + go.name;
}

// ==== building ================================================================================

void Builder::ApplyPlacement(GameObject& go, const nlohmann::json& j, const std::string& path) {
  // Touches just the keys that are present, so a template instance or an override keeps whatever
  // it does not mention. A bad value is reported and the old one stays.
  Transform& t = go.transform();
  float v[3] = {0, 0, 0};
  if (j.contains("position")) {
    v[0] = v[1] = v[2] = 0;
    if (ReadVec(j["position"], v, 3, 2)) t.SetLocalPosition({v[0], v[1], v[2]});
    else Error(path, "bad value for 'position'");
  }
  if (j.contains("rotation")) {
    const auto& r = j["rotation"];
    v[0] = v[1] = v[2] = 0;
    // A single number turns about z: 90 becomes (0, 0, 90).
    if (r.is_number()) t.SetLocalEulerAngles({0, 0, r.get<float>()});
    else if (ReadVec(r, v, 3, 3)) t.SetLocalEulerAngles({v[0], v[1], v[2]});
    else Error(path, "bad value for 'rotation'");
  }
  if (j.contains("scale")) {
    const auto& s = j["scale"];
    // Preset to 1 rather than 0, so that a z which ReadVec leaves unwritten does not flatten the
    // object.
    v[0] = v[1] = v[2] = 1;
    // A single number scales x and y and leaves z at 1: 2 becomes (2, 2, 1).
    if (s.is_number()) t.SetLocalScale({s.get<float>(), s.get<float>(), 1});
    else if (ReadVec(s, v, 3, 2)) t.SetLocalScale({v[0], v[1], v[2]});
    else Error(path, "bad value for 'scale'");
  }
  if (j.contains("name")) {
    if (j["name"].is_string()) go.name = j["name"].get<std::string>();
    else Error(path, "bad value for 'name'");
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string()) go.tag = j["tag"].get<std::string>();
    else Error(path, "bad value for 'tag'");
  }
  if (j.contains("layer")) {
    // Layers run from 0 to 31. The range is checked on the wide integer before narrowing, so
    // 4294967296 is rejected instead of wrapping to 0. A value written as 3.0 is not an integer
    // and is rejected too.
    if (j["layer"].is_number_integer() && j["layer"].get<long long>() >= 0 && j["layer"].get<long long>() < 32)
      go.layer = static_cast<int>(j["layer"].get<long long>());
    else Error(path, "bad value for 'layer'");
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean()) go.SetActive(j["active"].get<bool>());
    else Error(path, "bad value for 'active'");
  }
}

// Reflect lists the component's fields with pointers into it, and each JSON key is then matched to
// a field by name and read straight into place. An unknown key or bad value is reported and the
// remaining keys still apply.
void Builder::ApplyFields(Component& c, const nlohmann::json& j, const std::string& path) {
  Reflector r;
  c.Reflect(r);
  // nlohmann::json keeps object keys sorted, so fields are set in alphabetical order, not in the
  // order written in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // Already used to choose the component. "type" and "enabled" are taken before the field
    // lookup, so a reflected field with either name cannot be set from JSON.
    if (key == "type") continue;
    if (key == "enabled") {
      if (it.value().is_boolean()) c.SetEnabled(it.value().get<bool>());
      else Error(path, std::string("bad value for field 'enabled' on ") + c.TypeName());
      continue;
    }
    const FieldInfo* f = r.FindField(key);
    if (!f) {
      Error(path, "unknown field '" + key + "' on " + c.TypeName());
      continue;
    }
    // Must be set before the read below, which may call back into DeferRef or ResourceMissing;
    // both report this place.
    where_ = path + ": " + c.TypeName() + "." + key;
    if (!f->ops->read(f->ptr, it.value(), *this))
      Error(path, "bad value for field '" + key + "' on " + c.TypeName() + " (expected " + f->ops->kind + ")");
  }
}

// With mergeByType, an entry changes the first component of its type and adds one if there is
// none; template instances and overrides use this. Without it, two entries of one type make two
// components, except for Transform.
void Builder::ApplyComponents(GameObject& go, const nlohmann::json& list, const std::string& path, bool mergeByType) {
  if (!list.is_array()) {
    Error(path, "'components' must be a list");
    return;
  }
  for (const auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error(path, "a component without a type");
      continue;
    }
    const std::string type = cj["type"].get<std::string>();
    Component* target = nullptr;
    // The object already has its Transform, so an entry for it sets fields on that one and never
    // creates a second.
    if (type == "Transform") {
      target = &go.transform();
    } else if (mergeByType) {
      for (const auto& c : go.components())
        if (type == c->TypeName()) { target = c.get(); break; }
    }
    if (!target) {
      // An unknown type skips the whole entry, fields included; the entries after it still apply.
      auto made = ComponentRegistry::Create(type);
      if (!made) {
        Error(path, "unknown component '" + type + "'");
        continue;
      }
      target = go.AddComponent(std::move(made));
    }
    ApplyFields(*target, cj, path);
  }
}

// Changes objects inside an instance that has just been made. Overrides run in list order on the
// live tree, so one that renames an object affects the paths later ones must use.
void Builder::ApplyOverrides(GameObject& root, const nlohmann::json& list, const std::string& path) {
  if (!list.is_array()) {
    Error(path, "'overrides' must be a list");
    return;
  }
  for (const auto& o : list) {
    if (!o.is_object() || (o.contains("path") && !o["path"].is_string())) {
      Error(path, "an override must be an object with a text 'path'");
      continue;
    }
    // A missing or empty path means the instance's root itself.
    const std::string sub = o.contains("path") ? o["path"].get<std::string>() : std::string();
    Transform* t = sub.empty() ? &root.transform() : root.transform().Find(sub);
    if (!t) {
      Error(path, "override of a missing object '" + sub + "'");
      continue;
    }
    const std::string subPath = sub.empty() ? path : path + "/" + sub;
    ApplyPlacement(t->gameObject(), o, subPath);
    if (o.contains("components")) ApplyComponents(t->gameObject(), o["components"], subPath, true);
  }
}

// Builds one object and, through recursion, its children. The order is create or copy, placement,
// components, overrides, children. Returns null, with the reason reported, when nothing could be
// made; callers drop that entry and carry on.
GameObject* Builder::BuildObject(const nlohmann::json& j, Transform* parent, const Scope& scope) {
  currentScope_ = &scope;
  const std::string parentPath = parent ? world_.PathOf(parent->gameObject()) : "";
  if (!j.is_object()) {
    Error(parentPath.empty() ? "<root>" : parentPath, "an object must be a JSON object");
    return nullptr;
  }
  GameObject* go = nullptr;
  if (j.contains("template")) {
    const std::string name = j["template"].is_string() ? j["template"].get<std::string>() : "";
    const auto file = name.empty() ? std::nullopt : SceneLoader::FindTemplateFile(name);
    GameObject* proto = nullptr;
    // Asked before the template cache, so a name that leads to a room file is built in place even
    // if a prototype of that name is cached.
    if (file && IsRoomFile(*file)) {
      go = BuildRoom(name, *file, parent, parentPath);
      if (!go) return nullptr;  // said why
    } else {
      proto = SceneLoader::GetTemplate(world_, name, &errors);
    }
    if (!go && !proto) {
      Error(parentPath.empty() ? name : parentPath + "/" + name, "unknown template '" + name + "'");
      return nullptr;
    }
    // The instance's own settings go onto this copy; the prototype stays as it was for the next
    // instance.
    if (!go) go = world_.Instantiate(*proto, parent);
    currentScope_ = &scope;
    const std::string path = ObjectPathIn(*go, parentPath);
    ApplyPlacement(*go, j, path);
    // The path is worked out again because ApplyPlacement may have renamed the object. If the copy
    // was "Chair" and the entry names it "Stool", placement errors say "Chair" and component
    // errors say "Stool".
    if (j.contains("components")) ApplyComponents(*go, j["components"], ObjectPathIn(*go, parentPath), true);
    if (j.contains("overrides")) ApplyOverrides(*go, j["overrides"], ObjectPathIn(*go, parentPath));
  } else {
    // A name of the wrong type is reported by ApplyPlacement; the object keeps the default one.
    const bool named = j.contains("name") && j["name"].is_string();
    // The final name is given at creation, so the path below stays right after ApplyPlacement,
    // unlike in the template branch.
    go = world_.CreateObject(named ? j["name"].get<std::string>() : std::string("GameObject"), parent);
    const std::string path = ObjectPathIn(*go, parentPath);
    ApplyPlacement(*go, j, path);
    if (j.contains("components")) ApplyComponents(*go, j["components"], path, false);
  }
  // These are added to whatever a template brought along. They come after the overrides, so an
  // override cannot reach a child listed in the same entry.
  if (j.contains("children")) {
    const auto& kids = j["children"];
    if (!kids.is_array()) Error(ObjectPathIn(*go, parentPath), "'children' must be a list");
    else
      for (const auto& k : kids) BuildObject(k, &go->transform(), scope);
  }
  return go;
}

// A room is instanced once, so it is built in place from its file, as the scene's own objects
// are, with no prototype kept: references in the file start at the room's root and are resolved
// as soon as the room stands. The instance's placement, components and overrides come after.
GameObject* Builder::BuildRoom(const std::string& name, const std::string& file, Transform* parent,
                               const std::string& parentPath) {
  const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
  // The list holds the chain of rooms around this one. If a holds b and b holds a again, the third
  // call sees {a, b} and stops at a.
  if (std::find(roomsOpen_.begin(), roomsOpen_.end(), name) != roomsOpen_.end()) {
    Error(where, "room '" + name + "' is inside itself");
    return nullptr;
  }
  auto j = ReadJsonFile(file, errors);
  if (!j) return nullptr;
  Builder b(world_, std::filesystem::path(file).filename().string());
  // A copy, not a shared list: the name added below is gone once this room is done, so the same
  // room may stand twice side by side.
  b.roomsOpen_ = roomsOpen_;
  b.roomsOpen_.push_back(name);
  GameObject* room = nullptr;
  // Passed on while still empty: queued references keep its address, and templateRoot is filled in
  // before ResolveRefs reads it. It must outlive that call.
  Scope scope;  // the room's root, known once it is built
  if (!j->is_object()) b.Error(name, "a room must be one JSON object");
  else room = b.BuildObject(*j, parent, scope);
  scope.templateRoot = room;
  // Runs before the outer entry's placement, overrides and children, so a reference in the room's
  // file can find only what that file itself built. Renaming the room's root later does no harm,
  // since lookups start at the object and not at its name.
  b.ResolveRefs();
  errors.insert(errors.end(), b.errors.begin(), b.errors.end());
  return room;
}

// Below a template or room root, the path leaves out the root's own name, and "" or "." is the
// root. In a scene the first part names a root: "Room/Shelf/Box" looks for a root "Room" and then
// for "Shelf/Box" below it.
GameObject* Builder::Resolve(const std::string& path, const Scope& scope) const {
  if (scope.templateRoot) {
    if (path.empty() || path == ".") return scope.templateRoot;
    Transform* t = scope.templateRoot->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* root : scope.roots) {
    if (!root || root->name != first) continue;
    if (slash == std::string::npos) return root;
    // No match here goes on to the next root, so with two roots of the same name a longer path may
    // be found under the second; a bare name takes the first.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// Runs once the file's objects all exist, so a reference may point forward to an object listed
// later. A string is a path in the file; {"template": "name"} means the prototype itself, not an
// instance. A reference that fails is reported and its field is left as it was.
void Builder::ResolveRefs() {
  for (const PendingRef& p : pending_) {
    GameObject* go = nullptr;
    std::string shown;
    if (p.value.is_object() && p.value.contains("template") && p.value["template"].is_string()) {
      shown = "template " + p.value["template"].get<std::string>();
      // May build the template now. That uses a separate Builder, so the pending_ list being
      // walked here does not change.
      go = SceneLoader::GetTemplate(world_, p.value["template"].get<std::string>(), &errors);
    } else if (p.value.is_string()) {
      shown = p.value.get<std::string>();
      go = Resolve(shown, *p.scope);
    } else {
      errors.push_back(label_ + ": " + p.where + ": bad reference");
      Log::Write("scene: " + errors.back());
      continue;
    }
    // pick turns the object found into the id the field needs. An empty id with an object in hand
    // means the object lacks a fitting component, and the message below tells that apart from a
    // path that leads nowhere.
    const ObjectId id = go ? p.pick(go) : ObjectId{};
    if (!id) {
      const std::string what = go ? "no " + std::string(p.targetType) + " of the field's type at '" + shown + "'"
                                  : "dangling reference '" + shown + "'";
      errors.push_back(label_ + ": " + p.where + ": " + what);
      Log::Write("scene: " + errors.back());
      continue;
    }
    p.target->SetId(id);
  }
  // The entries point at a Scope that may be a local of the caller, so none may be kept past this
  // point.
  pending_.clear();
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file + ": cannot be read");
    Log::Write("scene: " + errors.back());
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which is
  // checked next.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    errors.push_back(file + ": not valid JSON");
    Log::Write("scene: " + errors.back());
    return std::nullopt;
  }
  return j;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  // A set, so a name found under several roots is listed once and the result is sorted.
  std::set<std::string> names;
  for (const auto& root : Resources::Roots()) {
    std::error_code ec;
    const auto dir = std::filesystem::path(root) / folder;
    // A root without this folder is normal and is passed over. Subfolders are not searched, and
    // "Main.json" is listed as "Main".
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") names.insert(e.path().stem().string());
  }
  return {names.begin(), names.end()};
}

GameObject* BuildTemplate(World& world, const std::string& name, const nlohmann::json& j, const std::string& label,
                          std::vector<std::string>* errors) {
  Builder b(world, label);
  GameObject* root = nullptr;
  if (!j.is_object()) {
    b.Error(name, "a template must be one JSON object");
  } else {
    // Suspensions must nest: a template first needed while a scene is being built opens this one
    // inside the scene's own.
    world.SuspendLifecycle();
    Scope scope;  // references resolve below the template's root, known once it is built
    // The prototype hangs below the world's template holder, apart from the scene's roots.
    root = b.BuildObject(j, &world.templateRoot(), scope);
    scope.templateRoot = root;
    b.ResolveRefs();
    world.ResumeLifecycle(nullptr);
  }
  // A caller may pass null for errors; they were logged when they arose.
  if (errors) errors->insert(errors->end(), b.errors.begin(), b.errors.end());
  // A failed build is not cached, so the next request tries again.
  if (root) TemplateCache()[name] = root;
  return root;
}

}  // namespace

// ==== public ==================================================================================

LoadResult SceneLoader::LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& label,
                                      Transform* parent) {
  // A scene without a list 'objects' returns here with its error and builds nothing. Otherwise a
  // bad entry costs only itself: the rest is built and the errors go back with the roots.
  LoadResult result;
  Builder b(world, label);
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    b.Error("<file>", "a scene needs a list 'objects'");
    result.errors = b.errors;
    return result;
  }
  // Spans both building and ResolveRefs, so whatever starts on resuming finds its references set.
  world.SuspendLifecycle();
  Scope scope;
  std::vector<GameObject*> made;
  // Roots are known before any reference is resolved, so the scope can list them as they come.
  for (const auto& oj : scene["objects"]) {
    // With a parent, the objects hang below it, yet paths in the file still start at the file's
    // own roots and leave the parent out.
    GameObject* go = b.BuildObject(oj, parent, scope);
    if (go) {
      made.push_back(go);
      scope.roots.push_back(go);
    }
  }
  b.ResolveRefs();
  world.ResumeLifecycle(nullptr);
  // Comes after the resume, when the whole file stands, so what the first root starts can already
  // use the last one.
  for (GameObject* go : made) {
    result.roots.emplace_back(go);
    world.OnActiveChanged(*go);
  }
  result.errors = std::move(b.errors);
  return result;
}

LoadResult SceneLoader::LoadSceneText(World& world, const std::string& text, const std::string& label,
                                      Transform* parent) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    LoadResult r;
    r.errors.push_back(label + ": not valid JSON");
    Log::Write("scene: " + r.errors.back());
    return r;
  }
  return LoadSceneJson(world, j, label, parent);
}

LoadResult SceneLoader::LoadSceneFile(World& world, const std::string& file, LoadMode mode) {
  LoadResult r;
  // Read and parsed before anything is destroyed: a missing file or invalid JSON leaves the open
  // scene standing.
  auto j = ReadJsonFile(file, r.errors);
  if (!j) return r;
  // Destroying a root changes the world's list of roots, so the loop walks a copy.
  if (mode == LoadMode::Single)
    for (GameObject* root : std::vector<GameObject*>(world.roots())) world.DestroyImmediate(root);
  return LoadSceneJson(world, *j, std::filesystem::path(file).filename().string());
}

LoadResult SceneLoader::LoadScene(World& world, const std::string& name, LoadMode mode) {
  const auto file = Resources::FindFile("scenes", name, {".json"});
  if (!file) {
    LoadResult r;
    r.errors.push_back("scene '" + name + "' not found");
    Log::Write("scene: " + r.errors.back());
    return r;
  }
  return LoadSceneFile(world, *file, mode);
}

// Returns the cached prototype, or builds it from its file on first use. Null without an entry in
// errors means no file has that name; the caller reports it in its own words.
GameObject* SceneLoader::GetTemplate(World& world, const std::string& name, std::vector<std::string>* errors) {
  auto& cache = TemplateCache();
  if (auto it = cache.find(name); it != cache.end()) {
    if (it->second) return it->second.get();
    cache.erase(it);  // from an earlier world
  }
  // Finds room files too, so a {"template": ...} reference to a room makes a cached prototype,
  // whereas BuildObject builds rooms in place.
  const auto file = FindTemplateFile(name);
  if (!file) return nullptr;
  // ReadJsonFile needs a list to write to, but errors may be null.
  std::vector<std::string> errs;
  auto j = ReadJsonFile(*file, errs);
  if (errors) errors->insert(errors->end(), errs.begin(), errs.end());
  if (!j) return nullptr;
  return BuildTemplate(world, name, *j, std::filesystem::path(*file).filename().string(), errors);
}

GameObject* SceneLoader::DefineTemplate(World& world, const std::string& name, const std::string& json,
                                        std::vector<std::string>* errors) {
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) {
    if (errors) errors->push_back(name + ": not valid JSON");
    return nullptr;
  }
  // Caches the result under the name, replacing an earlier entry; GetTemplate then returns it
  // without looking for a file.
  return BuildTemplate(world, name, j, name, errors);
}

std::optional<std::string> SceneLoader::FindTemplateFile(const std::string& name) {
  // The folder outranks the root: a file in "templates" under the last root wins over one in
  // "rooms" under the first.
  for (const char* folder : kTemplateFolders)
    if (auto file = Resources::FindFile(folder, name, {".json"})) return file;
  return std::nullopt;
}

std::vector<std::string> SceneLoader::SceneNames() { return NamesIn("scenes"); }

std::vector<std::string> SceneLoader::TemplateNames() {
  std::set<std::string> names;
  for (const char* folder : kTemplateFolders)
    for (std::string& n : NamesIn(folder)) names.insert(std::move(n));
  return {names.begin(), names.end()};
}

// ==== state dump ==============================================================================

nlohmann::json DumpWorld(World& world) {
  nlohmann::json objects = nlohmann::json::array();
  for (GameObject* go : world.AllObjects()) {
    nlohmann::json o;
    o["path"] = world.PathOf(*go);
    o["active"] = go->activeSelf();
    o["activeInHierarchy"] = go->activeInHierarchy();
    // "position" in the dump is the world position. The "position" key of a scene file sets the
    // local one, written here as "localPosition": a child at local x 2 under an unrotated,
    // unscaled parent at x 1 shows 3 and 2.
    const Vec3 p = go->transform().position(), lp = go->transform().localPosition();
    o["position"] = {p.x, p.y, p.z};
    o["localPosition"] = {lp.x, lp.y, lp.z};
    const Vec3 ls = go->transform().localScale(), e = go->transform().eulerAngles();
    o["localScale"] = {ls.x, ls.y, ls.z};
    o["eulerAngles"] = {e.x, e.y, e.z};
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : go->components()) {
      // Its values are already written on the object above.
      if (dynamic_cast<Transform*>(c.get())) continue;
      nlohmann::json cj = FieldsToJson(*c);
      // Written after the fields, so these two keys hold the component's real type and state even
      // if a field shares the name.
      cj["type"] = c->TypeName();
      cj["enabled"] = c->enabled();
      comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    objects.push_back(std::move(o));
  }
  return {{"frame", world.frame()}, {"time", Time::time}, {"objects", std::move(objects)}};
}

}  // namespace casita
