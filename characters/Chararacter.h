// The character record: one per character id 0..23, held in the HUD's list `chararacters`, set
// in the scene and completed at start-up (ids, types, stored looks). The looks (hair, garment,
// face) are kept in the preference store through CharacterLooks.
#pragma once

namespace casita {

class Reflector;

enum class CharType { Adult = 0, Young = 1, Baby = 2 };

struct Chararacter {
  int charId = 0;
  int bodyType = 0;   // number of the body drawing: body, sitting body and face sprites
  int faceType = 0;   // facial expression
  CharType charType = CharType::Adult;
  int hairId = 0;
  int attachedItemLeftHandId = -1;   // the item last put in the hand; not stored
  int attachedItemRightHandId = -1;  // read by no operation
  int attachedClothes = 0;           // the garment worn

  Chararacter() = default;
  Chararacter(int charIdIn, int bodyTypeIn, int hairIdIn, int clothesIdIn, int faceTypeIn, CharType charTypeIn)
      : charId(charIdIn), bodyType(bodyTypeIn), faceType(faceTypeIn), charType(charTypeIn), hairId(hairIdIn),
        attachedClothes(clothesIdIn) {}

  void Reflect(Reflector& r);
};

}  // namespace casita
