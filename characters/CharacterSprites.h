// Where the character pictures are: the resource path of each layer by record type, numbers in
// decimal without leading zeros. Adults and young characters have pictures of their own; a
// `Baby` record has none (every path is empty).
#pragma once

#include <string>

#include "characters/Chararacter.h"

namespace casita {

struct CharacterSprites {
  static std::string Body(CharType type, int bodyType);
  static std::string BodySitting(CharType type, int bodyType);
  static std::string Hair(CharType type, int hairId);
  static std::string Garment(CharType type, int clothesId);
  static std::string GarmentSitting(CharType type, int clothesId);
  static std::string Face(int bodyType, int faceType);  // same for both types
};

}  // namespace casita
