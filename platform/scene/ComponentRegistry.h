// Component types by name, so that scene and template files can name them.
//   CASITA_REGISTER_COMPONENT(ItemController);   // once, in ItemController.cpp
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace casita {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  static bool Add(const char* name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);  // nullptr when unknown
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();

  template <class T>
  static bool Add() {
    return Add(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
  }
};

#define CASITA_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool kRegistered_##Type = ::casita::ComponentRegistry::Add<Type>()

}  // namespace casita
