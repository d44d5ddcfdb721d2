// The path table of the character pictures.
#include "characters/CharacterSprites.h"

namespace casita {

namespace {

// Builds resource paths by joining a prefix chosen by type, the number, and a pose or type suffix.
// The sitting paths extend the standing ones, so renaming a standing picture moves its sitting
// partner too. Types without pictures yield an empty string, which callers must test before
// loading.
bool HasPictures(CharType type) { return type == CharType::Adult || type == CharType::Young; }
bool IsAdult(CharType type) { return type == CharType::Adult; }

}  // namespace

std::string CharacterSprites::Body(CharType type, int bodyType) {
  if (!HasPictures(type)) return {};
  return (IsAdult(type) ? "AdultChars/ADULTO_" : "YoungChars/NINO_") + std::to_string(bodyType);
}

std::string CharacterSprites::BodySitting(CharType type, int bodyType) {
  // Without this test, the empty result of Body would become the bare path "_SENTADO".
  if (!HasPictures(type)) return {};
  return Body(type, bodyType) + "_SENTADO";
}

std::string CharacterSprites::Hair(CharType type, int hairId) {
  if (!HasPictures(type)) return {};
  return IsAdult(type) ? "AdultHair/PELO_" + std::to_string(hairId) + "_ADULTO"
                       : "YoungHair/PELO_" + std::to_string(hairId) + "_NINO";
}

std::string CharacterSprites::Garment(CharType type, int clothesId) {
  if (!HasPictures(type)) return {};
  return (IsAdult(type) ? "AdultClothes/ROPA_ADULTO_" : "YoungClothes/ROPA_NINO_") + std::to_string(clothesId);
}

// The adult sitting garment is "_SENTADA"; every other sitting picture is "_SENTADO".
std::string CharacterSprites::GarmentSitting(CharType type, int clothesId) {
  if (!HasPictures(type)) return {};
  return Garment(type, clothesId) + (IsAdult(type) ? "_SENTADA" : "_SENTADO");
}

std::string CharacterSprites::Face(int bodyType, int faceType) {
  const std::string b = std::to_string(bodyType);
  // Body 3 with face 2 gives "EXPRESION_3/CHAR_3_2"; with no type to test, this path is never
  // empty.
  return "EXPRESION_" + b + "/CHAR_" + b + "_" + std::to_string(faceType);
}

}  // namespace casita
