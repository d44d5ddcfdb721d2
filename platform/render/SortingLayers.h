// Named sorting layers, back to front. Content may add layers after the built-in four.
#pragma once

#include <string>
#include <vector>

namespace casita {

class SortingLayers {
 public:
  // Index of a layer, back to front; an unknown name logs once and sorts as "Default".
  static int IndexOf(const std::string& name);
  static bool Exists(const std::string& name);
  static void Add(const std::string& name);  // appended in front of the others
  static const std::vector<std::string>& Names();
};

}  // namespace casita
