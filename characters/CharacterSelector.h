// The character selector: a strip of group buttons and a panel of slots that comes into view.
// A group button fills the slots with the group's characters that the room shown now does not
// hold; a character let go on the panel goes back to the first free slot. The HUD's SelectChar,
// Respawn and CloseEnoughToAChair call these.
#pragma once

#include <vector>

#include "characters/Chararacter.h"
#include "platform/scene/Math.h"

namespace casita {

class ChairController;
class GameHudController;
class Transform;

// Empties the slots, builds the characters of `charIds` of type `charType` not in the current
// room into the slots in record order, and brings the panel into view.
void SelectChar(GameHudController& hud, CharType charType, const std::vector<int>& charIds);
// Puts `character` into the first slot without a child; with every slot taken nothing happens.
void Respawn(GameHudController& hud, Transform* character);
// The first free seat of the current room within reach of `position` (FirstFreeSeatInReach over
// the HUD's zonaChairs).
ChairController* CloseEnoughToAChair(const GameHudController& hud, Vec3 position);

}  // namespace casita
