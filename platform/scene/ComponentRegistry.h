// Component types by name, so that scene and template files can name them.
//   CASITA_REGISTER_COMPONENT(ItemController);   // once, in ItemController.cpp
// Besides the factory, the registry keeps each type's size and a way to build one in place:
// the reflection layout check (platform/reflect/LayoutCheck.h) probes every registered type.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace casita {

struct ComponentType {
  using Factory = std::unique_ptr<Component> (*)();
  const char* name = nullptr;
  Factory create = nullptr;
  std::size_t size = 0;
  std::size_t align = 0;
  // Builds one in `where` (size bytes, align-aligned) by default-initialisation, `new (where) T`,
  // which leaves untouched whatever the constructor does not write.
  Component* (*constructAt)(void* where) = nullptr;

  template <class T>
  static ComponentType Of() {
    return {T::kTypeName, [] { return std::unique_ptr<Component>(new T()); }, sizeof(T), alignof(T),
            [](void* where) -> Component* { return ::new (where) T; }};
  }
};

class ComponentRegistry {
 public:
  using Factory = ComponentType::Factory;
  static bool Add(const ComponentType& type);
  static std::unique_ptr<Component> Create(const std::string& name);  // nullptr when unknown
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static std::vector<ComponentType> Types();  // by name

  template <class T>
  static bool Add() {
    return Add(ComponentType::Of<T>());
  }
};

#define CASITA_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool kRegistered_##Type = ::casita::ComponentRegistry::Add<Type>()

}  // namespace casita
