// Reflection helpers: field lists, copying, remapping, JSON forms and method calls.
#include "platform/reflect/Reflect.h"

#include <cstdio>

#include "platform/assets/Resources.h"
#include "platform/scene/World.h"

namespace casita {

// Runs a component's own Reflect on a Reflector and walks the lists it fills to find, copy, visit,
// dump or call what was listed. The recorded pointers lead into the live object, so a field list
// is good only as long as that object. Values go through the FieldOps of their type, which call
// back into the JSON readers, writers and resource loaders below. FindField returns a pointer into
// `fields`, which a later Field call may invalidate.
const FieldInfo* Reflector::FindField(std::string_view name) const {
  for (const auto& f : fields)
    if (name == f.name) return &f;
  return nullptr;
}

std::vector<FieldInfo> FieldsOf(Component& c) {
  Reflector r;
  c.Reflect(r);
  return std::move(r.fields);
}

void CopyFields(Component& dst, Component& src) {
  // Kept per thread so that repeated copies reuse the vectors' memory; Reflect appends, hence the
  // clearing.
  thread_local Reflector rs, rd;
  rs.fields.clear();
  rd.fields.clear();
  src.Reflect(rs);
  dst.Reflect(rd);
  const std::size_t n = std::min(rs.fields.size(), rd.fields.size());
  // Fields are paired by position, not name. Each type has one FieldOps object, so equal addresses
  // mean equal types, and a pair that differs is skipped.
  for (std::size_t i = 0; i < n; ++i)
    if (rs.fields[i].ops == rd.fields[i].ops) rs.fields[i].ops->copy(rd.fields[i].ptr, rs.fields[i].ptr);
}

void VisitRefs(Component& c, RefVisitor& v) {
  Reflector r;
  c.Reflect(r);
  for (const auto& f : r.fields)
    if (f.ops->visitRefs) f.ops->visitRefs(f.ptr, v);
}

nlohmann::json FieldsToJson(Component& c) {
  Reflector r;
  c.Reflect(r);
  nlohmann::json j = nlohmann::json::object();
  for (const auto& f : r.fields) j[f.name] = f.ops->write(f.ptr);
  return j;
}

bool InvokeMethod(Component& c, std::string_view name, const MethodArg& arg) {
  // Methods are recorded only when asked for; a default Reflector would find none.
  Reflector r(true);
  c.Reflect(r);
  for (const auto& m : r.methods)
    if (name == m.name) {
      m.call(&c, arg);
      return true;
    }
  return false;
}

int SendMessage(GameObject& go, std::string_view name, const MethodArg& arg) {
  // A called method may change the object's components, so the calls run over a list of Refs taken
  // beforehand, and a Ref that has become null is skipped.
  std::vector<Ref<Component>> comps;
  for (const auto& c : go.components()) comps.emplace_back(c.get());
  int called = 0;
  for (const auto& c : comps)
    if (c && InvokeMethod(*c, name, arg)) ++called;
  return called;
}

std::string RefToText(const RefBase& ref) {
  Object* o = ref.object();
  World* w = World::current();
  if (!o || !w) return {};
  if (auto* go = dynamic_cast<GameObject*>(o)) return w->PathOf(*go);
  if (auto* c = dynamic_cast<Component*>(o)) return w->PathOf(c->gameObject()) + ":" + c->TypeName();
  return {};
}

bool ReadVec(const nlohmann::json& j, float* out, int n, int required) {
  if (j.is_array()) {
    // Missing trailing numbers leave `out` as the caller set it: a Vec3 field requires two, so [1,
    // 2] keeps its z of 0.
    if (static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    static const char* kNames[4] = {"x", "y", "z", "w"};
    static const char* kRectNames[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < n; ++i) {
      // Four numbers mean a Rect, whose last two keys are width and height.
      const char* key = n == 4 ? kRectNames[i] : kNames[i];
      if (j.contains(key)) {
        if (!j[key].is_number()) return false;
        out[i] = j[key].get<float>();
      } else if (i < required) {
        return false;
      }
    }
    return true;
  }
  return false;
}

bool ReadColor(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Alpha starts opaque for the six-digit form: "#ff8000" gives 1, 0.502, 0, 1.
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
      return false;
    }
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
  }
  c = {v[0], v[1], v[2], v[3]};
  return true;
}

std::shared_ptr<Sprite> LoadSpriteForField(const std::string& path) { return Resources::LoadSprite(path); }
std::shared_ptr<AudioClip> LoadClipForField(const std::string& path) { return Resources::LoadAudioClip(path); }
std::shared_ptr<Sprite> LoadRenderTextureSpriteForField(const std::string& name) {
  return Resources::LoadRenderTextureSprite(name);
}
std::shared_ptr<Texture> LoadRenderTextureForField(const std::string& name) {
  return Resources::LoadRenderTexture(name);
}

nlohmann::json SpriteToJson(const Sprite& sprite) {
  // The path wins; a named render texture is written as the object form that the sprite field
  // reads back. "<runtime>" marks a sprite with neither.
  if (!sprite.path.empty()) return sprite.path;
  if (sprite.texture) {
    const std::string name = Resources::RenderTextureName(*sprite.texture);
    if (!name.empty()) return {{"renderTexture", name}};
  }
  return "<runtime>";
}

nlohmann::json RenderTextureToJson(const Texture& texture) {
  const std::string name = Resources::RenderTextureName(texture);
  return name.empty() ? nlohmann::json("<runtime>") : nlohmann::json(name);
}

}  // namespace casita
