// The reflection layout check: which bytes a construction writes, which the Reflect list and
// the Component base account for, and what is left.
#include "platform/reflect/LayoutCheck.h"

#include <cstring>
#include <new>

#include "platform/reflect/Reflect.h"

namespace casita {
namespace {

// ==== probing =================================================================================

constexpr unsigned char kFills[] = {0x00, 0xFF, 0x5A};

// A component with nothing of its own: what it writes is the base's.
class BareComponent final : public Component {
  CASITA_COMPONENT(BareComponent)
};

struct Listed {
  std::size_t offset, size;
  std::string name;  // empty for run-time state
};

// Builds `type` in memory filled with each pattern; `written[i]` is true when byte i differs
// from the fill after some construction. The Reflect list is read from the first build.
std::vector<bool> Probe(const ComponentType& type, std::vector<Listed>* listed) {
  std::vector<bool> written(type.size, false);
  const std::align_val_t align{type.align};
  for (unsigned char fill : kFills) {
    void* memory = ::operator new(type.size, align);
    std::memset(memory, fill, type.size);
    Component* c = type.constructAt(memory);
    const auto* bytes = static_cast<const unsigned char*>(memory);
    for (std::size_t i = 0; i < type.size; ++i)
      if (bytes[i] != fill) written[i] = true;
    if (listed && listed->empty()) {
      Reflector r = Reflector::ForLayout();
      c->Reflect(r);
      const auto* base = static_cast<const unsigned char*>(memory);
      const auto add = [&](const void* p, std::size_t size, const char* name) {
        const auto* at = static_cast<const unsigned char*>(p);
        if (at < base || at + size > base + type.size) return;  // a static, not part of the object
        listed->push_back({static_cast<std::size_t>(at - base), size, name ? name : ""});
      };
      for (const FieldInfo& f : r.fields) add(f.ptr, f.ops->size, f.name);
      for (const auto& s : r.runTimeState) add(s.ptr, s.size, nullptr);
    }
    c->~Component();
    ::operator delete(memory, align);
  }
  return written;
}

}  // namespace

// ==== the check ===============================================================================

std::vector<UnlistedBytes> FindUnlistedBytes(const ComponentType& type) {
  static const std::vector<bool> base = Probe(ComponentType::Of<BareComponent>(), nullptr);
  std::vector<Listed> listed;
  std::vector<bool> left = Probe(type, &listed);
  for (std::size_t i = 0; i < base.size() && i < left.size(); ++i)
    if (base[i]) left[i] = false;
  for (const Listed& l : listed)
    for (std::size_t i = l.offset; i < l.offset + l.size; ++i) left[i] = false;

  std::vector<UnlistedBytes> out;
  for (std::size_t i = 0; i < left.size();) {
    if (!left[i]) {
      ++i;
      continue;
    }
    UnlistedBytes u;
    u.offset = i;
    while (i < left.size() && left[i]) ++i;
    u.size = i - u.offset;
    std::size_t before = 0;
    for (const Listed& l : listed)
      if (!l.name.empty() && l.offset < u.offset && l.offset >= before) {
        before = l.offset;
        u.after = l.name;
      }
    u.text = std::string(type.name) + ": " + std::to_string(u.size) + " bytes at offset " +
             std::to_string(u.offset) + (u.after.empty() ? "" : " (after '" + u.after + "')") +
             " are set by the constructor but not in Reflect: list the member with r.Field, or with "
             "r.RunTimeState when a copy should start it afresh";
    out.push_back(std::move(u));
  }
  return out;
}

}  // namespace casita
