// Reflection: each component lists its fields and callable methods in one function,
//
//   void ItemController::Reflect(Reflector& r) {
//     r.Field("floorAnchor", floorAnchor);
//     r.Field("dontFallOnStart", dontFallOnStart);
//     r.Method("ResetToInitalPos", &ItemController::ResetToInitalPos);
//   }
//
// and that one list serves loading scenes and templates, Instantiate (copying fields and
// remapping every Ref into the copied tree), the state dump and button/animation bindings.
// Field types: bool, int, float, double, enums (as int), std::string, Vec2, Vec3, Color, Rect,
// Ref<T>, std::shared_ptr<Sprite> and std::shared_ptr<AudioClip> (by resource path),
// std::shared_ptr<Texture> (a render texture by name), std::vector of any of these, and plain
// structs that have their own Reflect(Reflector&). A sprite field also takes a render texture,
// written {"renderTexture": "PaintingBoard"}: a sprite showing what a camera draws into it.
// Methods: no argument, or one int, bool, float or string.
//
// Every member that the constructor sets is either a field or run-time state: private state of a
// run (timers, flags, caches, handles to what the behaviour made) that a copy does not carry and
// that starts at its constructor value in every copy, declared as such in the same function:
//
//   r.RunTimeState(alreadyStarted, fallRoutine_);
//
// The layout check (LayoutCheck.h, run by the content check over every registered type) fails
// on a member that is in neither list, since Instantiate would silently reset it.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"

namespace casita {

class Reflector;

// ---- contexts -------------------------------------------------------------------------------

// Visits every Ref inside a field (used to remap copies).
struct RefVisitor {
  virtual ~RefVisitor() = default;
  virtual void Visit(RefBase& ref) = 0;
};

// Picks what a Ref<T> points at on a GameObject: the object, its Transform or its first T.
using RefPicker = ObjectId (*)(GameObject*);

// The loader's side of reading fields: Refs are resolved after the whole file is built.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual void DeferRef(RefBase& target, const nlohmann::json& value, RefPicker pick, const char* targetType) = 0;
  // A sprite or clip path that names no resource (it loads as null).
  virtual void ResourceMissing(const char* kind, const std::string& path) { (void)kind; (void)path; }
};

// How a Ref is written in the state dump (an object path); set by the world's dumper.
std::string RefToText(const RefBase& ref);

// ---- per-type operations --------------------------------------------------------------------

struct FieldOps {
  const char* kind;
  std::size_t size;  // sizeof the field's type
  void (*copy)(void* dst, const void* src);
  // false: the JSON value has the wrong type for the field
  bool (*read)(void* dst, const nlohmann::json& j, FieldReader& ctx);
  nlohmann::json (*write)(const void* src);
  void (*visitRefs)(void* p, RefVisitor& v);  // nullptr for types without Refs
};

struct FieldInfo {
  const char* name;
  void* ptr;
  const FieldOps* ops;
};

// A member declared as run-time state (recorded for the layout check only).
struct StateInfo {
  const void* ptr;
  std::size_t size;
};

using MethodArg = std::variant<std::monostate, int, bool, float, std::string>;

struct MethodInfo {
  const char* name;
  int argIndex;  // index of the MethodArg alternative the method takes (0 = none)
  std::function<void(Component*, const MethodArg&)> call;
};

template <class T>
const FieldOps& OpsFor();

template <class T>
concept ReflectableStruct = !std::is_base_of_v<Component, T> && requires(T& t, Reflector& r) { t.Reflect(r); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

template <class T>
concept RefType = std::is_base_of_v<RefBase, T> && requires { typename T::Target; };

// ---- the reflector --------------------------------------------------------------------------

class Reflector {
 public:
  explicit Reflector(bool withMethods = false) : withMethods_(withMethods) {}
  // A reflector that also records run-time state, for the layout check.
  static Reflector ForLayout() {
    Reflector r;
    r.layout_ = true;
    return r;
  }

  template <class T>
  void Field(const char* name, T& value) {
    fields.push_back({name, static_cast<void*>(&value), &OpsFor<T>()});
  }

  // Members a copy leaves at their constructor value on purpose (see the top of this file).
  template <class... T>
  void RunTimeState(const T&... members) {
    if (layout_) (runTimeState.push_back({static_cast<const void*>(&members), sizeof(T)}), ...);
  }

  template <class C>
  void Method(const char* name, void (C::*m)()) {
    if (withMethods_) methods.push_back({name, 0, [m](Component* c, const MethodArg&) { Call<C>(c, m); }});
  }
  template <class C>
  void Method(const char* name, void (C::*m)(int)) {
    if (withMethods_)
      methods.push_back({name, 1, [m](Component* c, const MethodArg& a) { Call<C>(c, m, ArgAs<int>(a)); }});
  }
  template <class C>
  void Method(const char* name, void (C::*m)(bool)) {
    if (withMethods_)
      methods.push_back({name, 2, [m](Component* c, const MethodArg& a) { Call<C>(c, m, ArgAs<bool>(a)); }});
  }
  template <class C>
  void Method(const char* name, void (C::*m)(float)) {
    if (withMethods_)
      methods.push_back({name, 3, [m](Component* c, const MethodArg& a) { Call<C>(c, m, ArgAs<float>(a)); }});
  }
  template <class C>
  void Method(const char* name, void (C::*m)(const std::string&)) {
    if (withMethods_)
      methods.push_back(
          {name, 4, [m](Component* c, const MethodArg& a) { Call<C>(c, m, ArgAs<std::string>(a)); }});
  }
  template <class C>
  void Method(const char* name, void (C::*m)(std::string)) {
    if (withMethods_)
      methods.push_back(
          {name, 4, [m](Component* c, const MethodArg& a) { Call<C>(c, m, ArgAs<std::string>(a)); }});
  }

  const FieldInfo* FindField(std::string_view name) const;

  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StateInfo> runTimeState;  // only for a reflector made by ForLayout

 private:
  template <class C, class M, class... A>
  static void Call(Component* c, M m, A&&... args) {
    if (auto* t = dynamic_cast<C*>(c)) (t->*m)(std::forward<A>(args)...);
  }
  template <class T>
  static T ArgAs(const MethodArg& a) {
    if (auto* v = std::get_if<T>(&a)) return *v;
    if constexpr (std::is_arithmetic_v<T>) {
      if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
      if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
      if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
    }
    return T{};
  }
  bool withMethods_;
  bool layout_ = false;
};

// ---- helpers used by the engine -------------------------------------------------------------

// Field list of a component or a reflectable struct.
std::vector<FieldInfo> FieldsOf(Component& c);
// Copies every reflected field of `src` into `dst` (same type).
void CopyFields(Component& dst, Component& src);
void VisitRefs(Component& c, RefVisitor& v);
nlohmann::json FieldsToJson(Component& c);
// Calls the named method on `c`; false when it has no such method.
bool InvokeMethod(Component& c, std::string_view name, const MethodArg& arg = {});
// Calls the named method on every component of `go` that has it; how many were called.
int SendMessage(GameObject& go, std::string_view name, const MethodArg& arg = {});

// ---- JSON forms of the value types ----------------------------------------------------------

bool ReadVec(const nlohmann::json& j, float* out, int n, int required);  // [x,y(,z..)] or {"x":..}
bool ReadColor(const nlohmann::json& j, Color& c);                       // [r,g,b(,a)] or "#rrggbb(aa)"
std::shared_ptr<Sprite> LoadSpriteForField(const std::string& path);
std::shared_ptr<AudioClip> LoadClipForField(const std::string& path);
std::shared_ptr<Sprite> LoadRenderTextureSpriteForField(const std::string& name);
std::shared_ptr<Texture> LoadRenderTextureForField(const std::string& name);
// The JSON form of a sprite or a render texture made at run time or loaded by name.
nlohmann::json SpriteToJson(const Sprite& sprite);
nlohmann::json RenderTextureToJson(const Texture& texture);

template <class T>
const FieldOps& OpsFor() {
  static const FieldOps ops = [] {
    FieldOps o{};
    o.size = sizeof(T);
    o.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    if constexpr (std::is_same_v<T, bool>) {
      o.kind = "bool";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) {
        if (!j.is_boolean()) return false;
        *static_cast<bool*>(d) = j.get<bool>();
        return true;
      };
      o.write = [](const void* s) { return nlohmann::json(*static_cast<const bool*>(s)); };
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      o.kind = std::is_enum_v<T> ? "enum" : "int";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) {
        if (!j.is_number_integer()) return false;
        *static_cast<T*>(d) = static_cast<T>(j.get<long long>());
        return true;
      };
      o.write = [](const void* s) { return nlohmann::json(static_cast<long long>(*static_cast<const T*>(s))); };
    } else if constexpr (std::is_floating_point_v<T>) {
      o.kind = "float";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) {
        if (!j.is_number()) return false;
        *static_cast<T*>(d) = j.get<T>();
        return true;
      };
      o.write = [](const void* s) { return nlohmann::json(*static_cast<const T*>(s)); };
    } else if constexpr (std::is_same_v<T, std::string>) {
      o.kind = "string";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) {
        if (!j.is_string()) return false;
        *static_cast<std::string*>(d) = j.get<std::string>();
        return true;
      };
      o.write = [](const void* s) { return nlohmann::json(*static_cast<const std::string*>(s)); };
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Rect>) {
      o.kind = std::is_same_v<T, Vec2> ? "vec2" : std::is_same_v<T, Vec3> ? "vec3" : "rect";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) {
        constexpr int n = sizeof(T) / sizeof(float);
        float v[4] = {0, 0, 0, 0};
        if (!ReadVec(j, v, n, n == 3 ? 2 : n)) return false;
        std::memcpy(d, v, sizeof(T));
        return true;
      };
      o.write = [](const void* s) {
        constexpr int n = sizeof(T) / sizeof(float);
        const float* f = static_cast<const float*>(s);
        return nlohmann::json(std::vector<float>(f, f + n));
      };
    } else if constexpr (std::is_same_v<T, Color>) {
      o.kind = "color";
      o.read = [](void* d, const nlohmann::json& j, FieldReader&) { return ReadColor(j, *static_cast<Color*>(d)); };
      o.write = [](const void* s) {
        const Color& c = *static_cast<const Color*>(s);
        return nlohmann::json({c.r, c.g, c.b, c.a});
      };
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>> || std::is_same_v<T, std::shared_ptr<AudioClip>>) {
      o.kind = std::is_same_v<T, std::shared_ptr<Sprite>> ? "sprite" : "clip";
      o.read = [](void* d, const nlohmann::json& j, FieldReader& ctx) {
        if (j.is_null()) {
          *static_cast<T*>(d) = nullptr;
          return true;
        }
        if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>>) {
          if (j.is_object()) {  // {"renderTexture": "Name"}
            if (j.size() != 1 || !j.contains("renderTexture") || !j["renderTexture"].is_string()) return false;
            const std::string name = j["renderTexture"].get<std::string>();
            *static_cast<T*>(d) = LoadRenderTextureSpriteForField(name);
            if (!*static_cast<T*>(d)) ctx.ResourceMissing("render texture", name);
            return true;
          }
        }
        if (!j.is_string()) return false;
        const std::string path = j.get<std::string>();
        if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>>)
          *static_cast<T*>(d) = LoadSpriteForField(path);
        else
          *static_cast<T*>(d) = LoadClipForField(path);
        // A missing resource loads as null; the loader reports it so the content check fails.
        if (!*static_cast<T*>(d)) ctx.ResourceMissing(std::is_same_v<T, std::shared_ptr<Sprite>> ? "sprite" : "clip", path);
        return true;
      };
      o.write = [](const void* s) {
        const T& p = *static_cast<const T*>(s);
        if (!p) return nlohmann::json(nullptr);
        if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>>)
          return SpriteToJson(*p);
        else
          return nlohmann::json(p->name);
      };
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) {
      o.kind = "render texture";
      o.read = [](void* d, const nlohmann::json& j, FieldReader& ctx) {
        auto& tex = *static_cast<T*>(d);
        if (j.is_null()) {
          tex = nullptr;
          return true;
        }
        if (!j.is_string()) return false;
        tex = LoadRenderTextureForField(j.get<std::string>());
        if (!tex) ctx.ResourceMissing("render texture", j.get<std::string>());
        return true;
      };
      o.write = [](const void* s) {
        const T& p = *static_cast<const T*>(s);
        return p ? RenderTextureToJson(*p) : nlohmann::json(nullptr);
      };
    } else if constexpr (RefType<T>) {
      using Target = typename T::Target;
      o.kind = "ref";
      o.read = [](void* d, const nlohmann::json& j, FieldReader& ctx) {
        auto& ref = *static_cast<RefBase*>(static_cast<T*>(d));
        ref.SetId({});
        if (j.is_null()) return true;
        if (!j.is_string() && !j.is_object()) return false;
        RefPicker pick = [](GameObject* go) -> ObjectId {
          if (!go) return {};
          if constexpr (std::is_same_v<Target, GameObject>) return go->id();
          else if constexpr (std::is_same_v<Target, Transform>) return go->transform().id();
          else {
            Target* t = go->GetComponent<Target>();
            return t ? static_cast<Object*>(t)->id() : ObjectId{};
          }
        };
        ctx.DeferRef(ref, j, pick, std::is_same_v<Target, GameObject> ? "GameObject" : "component");
        return true;
      };
      o.write = [](const void* s) {
        const auto& ref = *static_cast<const RefBase*>(static_cast<const T*>(s));
        return ref ? nlohmann::json(RefToText(ref)) : nlohmann::json(nullptr);
      };
      o.visitRefs = [](void* p, RefVisitor& v) { v.Visit(*static_cast<RefBase*>(static_cast<T*>(p))); };
    } else if constexpr (IsVector<T>::value) {
      using E = typename IsVector<T>::Element;
      o.kind = "list";
      o.read = [](void* d, const nlohmann::json& j, FieldReader& ctx) {
        if (!j.is_array()) return false;
        auto& vec = *static_cast<T*>(d);
        vec.clear();
        vec.resize(j.size());  // sized once: deferred Refs point into the elements
        for (std::size_t i = 0; i < j.size(); ++i)
          if (!OpsFor<E>().read(&vec[i], j[i], ctx)) return false;
        return true;
      };
      o.write = [](const void* s) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : *static_cast<const T*>(s)) a.push_back(OpsFor<E>().write(&e));
        return a;
      };
      if (OpsFor<E>().visitRefs)
        o.visitRefs = [](void* p, RefVisitor& v) {
          for (auto& e : *static_cast<T*>(p)) OpsFor<E>().visitRefs(&e, v);
        };
    } else if constexpr (ReflectableStruct<T>) {
      o.kind = "struct";
      o.read = [](void* d, const nlohmann::json& j, FieldReader& ctx) {
        if (!j.is_object()) return false;
        Reflector r;
        static_cast<T*>(d)->Reflect(r);
        for (auto it = j.begin(); it != j.end(); ++it) {
          const FieldInfo* f = r.FindField(it.key());
          if (!f || !f->ops->read(f->ptr, it.value(), ctx)) return false;
        }
        return true;
      };
      o.write = [](const void* s) {
        Reflector r;
        const_cast<T*>(static_cast<const T*>(s))->Reflect(r);
        nlohmann::json obj = nlohmann::json::object();
        for (const auto& f : r.fields) obj[f.name] = f.ops->write(f.ptr);
        return obj;
      };
      o.visitRefs = [](void* p, RefVisitor& v) {
        Reflector r;
        static_cast<T*>(p)->Reflect(r);
        for (const auto& f : r.fields)
          if (f.ops->visitRefs) f.ops->visitRefs(f.ptr, v);
      };
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
    return o;
  }();
  return ops;
}

}  // namespace casita
