// Name -> type table, filled by static initialisers before main.
#include "platform/scene/ComponentRegistry.h"

#include <map>

namespace casita {
namespace {
// Holds the process-wide table of component types by name, which the lookups below read. It is
// built on first use, so registrations in other files can run in whatever order static
// initialisation takes, and it is never deleted, so it stays usable during shutdown.
std::map<std::string, ComponentType>& Table() {
  static auto* table = new std::map<std::string, ComponentType>();
  return *table;
}
}  // namespace

bool ComponentRegistry::Add(const ComponentType& type) {
  // A second type with the same name replaces the first.
  Table()[type.name] = type;
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.create();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, t] : Table()) names.push_back(name);
  return names;
}

std::vector<ComponentType> ComponentRegistry::Types() {
  std::vector<ComponentType> types;
  for (const auto& [name, t] : Table()) types.push_back(t);
  return types;
}

}  // namespace casita
