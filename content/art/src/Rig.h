// The two character rigs: where the head, neck, hands, hips and feet sit on the canvas of every
// adult and every young character. Bodies, hair, faces and garments all draw on the same rig,
// so any of them fits any body of that age, standing or sitting.
#pragma once

#include <vector>

#include "Sprite.h"

namespace casita::art {

enum class Age { Adult, Young };
enum class Pose { Standing, Sitting };

struct Rig {
  int w = 0, h = 0;  // canvas, pixels; pivot at the bottom centre
  double cx = 0;     // the body's centre line

  double headY = 0, headRx = 0, headRy = 0;
  double earDx = 0, earY = 0, earR = 0;
  double neckTop = 0, neckBottom = 0, neckHalf = 0, neckJointY = 0;

  // Torso outline: shoulders, waist and hips (half widths measured from cx).
  double torsoTop = 0, shoulderHalf = 0, chestY = 0, waistY = 0, waistHalf = 0;
  double hipY = 0, hipHalf = 0;

  // Right arm (the viewer's right, the character's left hand); the left one is mirrored.
  Pt armTop, hand;
  double armR = 0, handR = 0;

  // Standing legs (right side), shoes.
  Pt legTop, ankle, shoe;
  double legR = 0, shoeRx = 0, shoeRy = 0;

  // Sitting legs: thighs come towards the viewer, so they are short and round; shins hang.
  Pt thighTop, knee, sitAnkle, sitShoe;
  double thighR = 0;

  double floorY = 0;  // the soles
  double sitY = 0;    // the seat point
  double sitFootY = 0;

  // Head-relative coordinates: u, v in head radii from the head's centre.
  Pt H(double u, double v) const { return {cx + u * headRx, headY + v * headRy}; }
  Pt Mirror(Pt p) const { return {2 * cx - p.x, p.y}; }
  Pt Along(Pt a, Pt b, double t) const { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

const Rig& RigFor(Age age);

// Every sprite drawn on a rig (bodies, hair, faces, garments) carries the rig's anchors, so a
// template can place its joints from any of them.
SpriteJob& AddRigAnchors(SpriteJob& job, const Rig& rig);

// The parts of the character art, each adding its sprites.
void AddHair(std::vector<SpriteJob>& jobs);
void AddGarments(std::vector<SpriteJob>& jobs);

}  // namespace casita::art
