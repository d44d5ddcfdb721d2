// "Keep the house" for the characters and pets: the place each one was left in (its room, its
// position there, its seat) under a record of its own, written when it settles and removed when
// it goes back to the selector or the carousel; the start that brings them back from those
// records, with the items their hands held; and the tidy-up's share, which sends them all home.
//
//   "CasitaChar" + character id   room#x#y#z#seat   x, y, z in the room's characters zone
//   "CasitaPet" + pet number      room#x#y#z#seat   x, y, z in the room's items zone
//
// room is the index in the room manager's list, seat the child index in the room's seat zone
// (-1: none). One record per id: a character or pet in two rooms at once keeps the last settle.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace casita {

class AnimalController;
class AnimalSpawnZoneController;
class CharController;
class GameHudController;
class RoomManager;

struct SitterPlace {
  int room = -1;
  Vec3 local{};
  int seat = -1;
};

namespace KeptSitters {

std::string CharacterKey(int charId);
std::string PetKey(int animalId);
std::string Text(const SitterPlace& place);
// False for anything but five fields: two integers around three finite numbers.
bool Parse(std::string_view text, SitterPlace& out);

// With the setting on: the character's place now, written and flushed. A character back in a
// slot of the selector has its record removed instead; one in neither (the mirror's copy) is
// left alone.
void RecordCharacter(const CharController& character);
// With the setting on: the adopted pet's place now, written and flushed.
void RecordPet(const AnimalController& pet);
// The character or pet went home from the room shown now: its record goes, unless it names
// another room (the same id left there too). Flushed.
void ForgetCharacter(int charId);
void ForgetPet(int animalId);

struct Restored {
  int characters = 0;
  int pets = 0;
  int heldItems = 0;  // items given back to a restored hand
  int skipped = 0;    // records that no longer fit (each logged)
};
// The start of a kept house, after the items are back (RoomManager::RestoreKeptHouse): each
// character record makes the character again from the selector's template into its room, on
// its seat when that is there and free (else standing where it was, falling to the floor line
// when its room shows), and gives it back the item its hand held; each pet record makes the pet
// from the carousel's template into its room the same way. Ends with a summary log line.
Restored Restore(RoomManager& rooms, GameHudController& hud, const AnimalSpawnZoneController* carousel);

// The tidy-up's share: every character of every room goes back to the selector (out of the
// house; its seat free again) and every adopted pet back to the carousel; their records are
// removed. Not flushed: the tidy-up flushes once for the whole house. Items still in a hand
// (not the house's own, which the tidy-up has put back first) are left free in their room.
// Answers how many went home.
int SendHome(RoomManager& rooms);

}  // namespace KeptSitters
}  // namespace casita
