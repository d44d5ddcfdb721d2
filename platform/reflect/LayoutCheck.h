// The reflection layout check: finds the bytes of a component that its constructor sets but
// that its Reflect neither lists as a field nor declares as run-time state. Such a member is
// silently lost by every copy (Instantiate gives the copy the constructor's value), by loading
// and by the state dump. The content check runs it over every registered component type.
//
//   for (const UnlistedBytes& u : FindUnlistedBytes(LayoutOf<MyBehaviour>())) ADD_FAILURE() << u.text;
//
// How: the object is built three times in memory filled beforehand with 0x00, 0xFF and 0x5A;
// a byte that is the fill after every construction was never written (padding), any other
// byte belongs to a member. What the Component base writes (found the same way on a bare
// component), the reflected fields and the declared run-time state are subtracted; what is
// left is a member Reflect forgot. A member without an initialiser is never written and so
// goes unseen: give every member an initialiser (the codebase's habit).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace casita {

struct UnlistedBytes {
  std::size_t offset = 0;  // from the start of the object
  std::size_t size = 0;
  std::string after;       // the listed member just before them ("" at the start)
  std::string text;        // "CharController: 4 bytes at offset 232 (after 'handJoints') ..."
};

// Unlisted bytes of one component type, in order of offset; empty when Reflect lists every member.
std::vector<UnlistedBytes> FindUnlistedBytes(const ComponentType& type);

// The same for a type that is not registered (tests).
template <class T>
std::vector<UnlistedBytes> FindUnlistedBytes() {
  return FindUnlistedBytes(ComponentType::Of<T>());
}

}  // namespace casita
