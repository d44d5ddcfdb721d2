// Name -> factory table, filled by static initialisers before main.
#include "platform/scene/ComponentRegistry.h"

#include <map>

namespace casita {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
  static auto* table = new std::map<std::string, ComponentRegistry::Factory>();
  return *table;
}
}  // namespace

bool ComponentRegistry::Add(const char* name, Factory factory) {
  Table()[name] = factory;
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, f] : Table()) names.push_back(name);
  return names;
}

}  // namespace casita
