// The 24 characters: their bodies in both poses and their faces. Ids 0-5 are men, 6-11 women,
// 12-17 boys and 18-23 girls; each body has its own skin tone, build, shoes and face details
// (beards, glasses, freckles...), while head, neck, hands, hips and feet follow the age's rig.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Rig.h"

namespace casita::art {

// ---- rigs --------------------------------------------------------------------------------------

namespace {

// Room above the head for tall hair styles (buns, high tops, afros).
constexpr double kAdultHeadroom = 22, kYoungHeadroom = 18;

// Each height adds o, so a new headroom moves the whole body down and lengthens the canvas by the
// same amount; a height written without o would come loose from the rest. With o = 22 the canvas
// is 362 high, the head centre lies at 114 and the floor at 358, 4 pixels above the bottom edge.
Rig MakeAdultRig() {
  Rig r;
  const double o = kAdultHeadroom;
  r.w = 240, r.h = static_cast<int>(340 + o), r.cx = 120;
  r.headY = 92 + o, r.headRx = 50, r.headRy = 52;
  // The ear centre sits almost on the edge of the head (49 against a radius of 50), so the head,
  // painted later, hides the inner half of the ear.
  r.earDx = 49, r.earY = 100 + o, r.earR = 11;
  r.neckTop = 132 + o, r.neckBottom = 162 + o, r.neckHalf = 13, r.neckJointY = 152 + o;
  r.torsoTop = 154 + o, r.shoulderHalf = 43, r.chestY = 178 + o, r.waistY = 214 + o;
  r.waistHalf = 37, r.hipY = 238 + o, r.hipHalf = 40;
  // Limb points are stored for the side right of cx only (163 and 177 against 120); DrawBody gets
  // the other side through Mirror.
  r.armTop = {163, 168 + o}, r.hand = {177, 230 + o}, r.armR = 10.5, r.handR = 12;
  r.legTop = {139, 232 + o}, r.ankle = {140, 314 + o}, r.shoe = {144, 325 + o};
  r.legR = 12, r.shoeRx = 19, r.shoeRy = 11;
  // These points serve the seated pose only. The shin shrinks from 82 pixels of standing leg to 30
  // from knee to ankle, and sitY has the height of thighTop, so the body rests on the seat at its
  // hips.
  r.thighTop = {140, 240 + o}, r.knee = {146, 262 + o}, r.sitAnkle = {146, 292 + o};
  r.sitShoe = {149, 299 + o}, r.thighR = 16;
  r.floorY = 336 + o, r.sitY = 240 + o, r.sitFootY = 310 + o;
  return r;
}

// Same layout as MakeAdultRig but with a larger head for the height: 94 of the 216 pixels from
// crown to floor, against 104 of 296 for adults. Both rigs must fill the same fields, since the
// drawing code reads them without asking which age it has.
Rig MakeYoungRig() {
  Rig r;
  const double o = kYoungHeadroom;
  r.w = 200, r.h = static_cast<int>(260 + o), r.cx = 100;
  r.headY = 86 + o, r.headRx = 46, r.headRy = 47;
  r.earDx = 45, r.earY = 93 + o, r.earR = 10;
  r.neckTop = 124 + o, r.neckBottom = 148 + o, r.neckHalf = 10, r.neckJointY = 140 + o;
  r.torsoTop = 142 + o, r.shoulderHalf = 33, r.chestY = 160 + o, r.waistY = 180 + o;
  r.waistHalf = 29, r.hipY = 200 + o, r.hipHalf = 31;
  r.armTop = {132, 154 + o}, r.hand = {144, 192 + o}, r.armR = 8.5, r.handR = 10;
  r.legTop = {114, 196 + o}, r.ankle = {115, 237 + o}, r.shoe = {118, 245 + o};
  r.legR = 10, r.shoeRx = 15, r.shoeRy = 9;
  r.thighTop = {115, 202 + o}, r.knee = {119, 216 + o}, r.sitAnkle = {119, 231 + o};
  r.sitShoe = {122, 236 + o}, r.thighR = 13;
  r.floorY = 255 + o, r.sitY = 202 + o, r.sitFootY = 245 + o;
  return r;
}

}  // namespace

// The rigs are built on the first call and live until the program ends, so callers may keep the
// reference. Any age other than Adult gets the young rig.
const Rig& RigFor(Age age) {
  static const Rig adult = MakeAdultRig();
  static const Rig young = MakeYoungRig();
  return age == Age::Adult ? adult : young;
}

// Both body poses and the five faces of a character pass through here with the same rig, so they
// carry identical anchors and can be stacked or swapped without moving. The job is returned so
// that the caller can chain Note onto it.
SpriteJob& AddRigAnchors(SpriteJob& job, const Rig& r) {
  job.Point("floor", r.cx, r.floorY);
  job.Point("sit", r.cx, r.sitY);
  job.Point("hand", r.hand.x, r.hand.y);
  // Mirroring swaps left and right only, so the second hand takes its height straight from the
  // first.
  job.Point("hand1", r.Mirror(r.hand).x, r.hand.y);
  job.Point("neck", r.cx, r.neckJointY);
  job.Point("head", r.cx, r.headY);
  return job;
}

// ---- looks of the 24 bodies --------------------------------------------------------------------

namespace {

// Ordered from light to dark. BodyLook::skin is used as a plain index into this table, so it has
// to stay between 0 and 5.
const Rgb kSkins[] = {Hex(0xfbd9bd), Hex(0xf3c29b), Hex(0xe2a577),
                      Hex(0xc7864f), Hex(0x9b6140), Hex(0x70452f)};

enum class Beard { None, Full, Stubble };
enum class Glasses { None, Round, Square, CatEye };

// The defaults describe a body with no extras, and LookFor writes down only what differs. A new
// field therefore needs a default that leaves the existing bodies as they are.
struct BodyLook {
  int skin = 0;
  double build = 0;  // -1 slim .. +1 sturdy: limb thickness
  Rgb shoes;
  Rgb brows = Hex(0x4a3024);
  Beard beard = Beard::None;
  bool moustache = false;
  // Shared by the beard, the stubble and the moustache, so a body that has more than one of them
  // shows them in one colour.
  Rgb facialHair = Hex(0x5a3a26);
  Glasses glasses = Glasses::None;
  // Body 1 wears glasses without naming a frame colour and so relies on this default.
  Rgb frame = Hex(0x3a2a3f);
  bool freckles = false, lashes = false, lips = false, blush = false;
  bool earrings = false, mole = false, plaster = false, wrinkles = false;
  // Body details that show wherever the garment leaves skin bare.
  Rgb socks = Hex(0xffffff);
  bool stripySocks = false, kneePlaster = false;
  int wrist = 0;  // 0 nothing, 1 a watch, 2 a bracelet
};

// The look depends on the id alone. DrawBody and DrawFace each call this for themselves, and that
// is what makes the skin of the mouth patch, the freckles and the nose agree with the body drawn
// in another picture.
BodyLook LookFor(int id) {
  BodyLook b;
  switch (id) {
    // men
    case 0: b.skin = 1; b.build = 0.6; b.shoes = Hex(0x6b4a35); b.beard = Beard::Full;
            b.facialHair = Hex(0x6b3e26); b.brows = Hex(0x5a3420); break;
    case 1: b.skin = 4; b.build = 0; b.shoes = Hex(0x2f2f3a); b.glasses = Glasses::Round;
            b.brows = Hex(0x2d2224); break;
    case 2: b.skin = 0; b.build = -0.6; b.shoes = Hex(0x3f7fd0); b.moustache = true;
            b.facialHair = Hex(0xd0702f); b.brows = Hex(0xc0622a); b.freckles = true; break;
    case 3: b.skin = 5; b.build = 1; b.shoes = Hex(0xe8e4dc); b.moustache = true;
            b.facialHair = Hex(0x3b2a26); b.brows = Hex(0x2a1f1f); break;
    case 4: b.skin = 2; b.build = 0.3; b.shoes = Hex(0x7a3b2e); b.glasses = Glasses::Square;
            b.frame = Hex(0x8a5a2b); b.moustache = true; b.facialHair = Hex(0xd9d4ce);
            b.brows = Hex(0xc9c2bb); b.wrinkles = true; break;
    case 5: b.skin = 3; b.build = -0.2; b.shoes = Hex(0xd9433a); b.beard = Beard::Stubble;
            b.facialHair = Hex(0x3a2a24); b.brows = Hex(0x2d2224); break;
    // women
    case 6: b.skin = 0; b.build = -0.4; b.shoes = Hex(0xe0508a); b.lashes = true; b.lips = true;
            b.brows = Hex(0xa8773a); break;
    case 7: b.skin = 3; b.build = 0.2; b.shoes = Hex(0x3a3a48); b.glasses = Glasses::CatEye;
            b.frame = Hex(0xd6334a); b.lashes = true; b.brows = Hex(0x2d2224); break;
    case 8: b.skin = 5; b.build = 0.5; b.shoes = Hex(0xf2b632); b.lashes = true; b.lips = true;
            b.earrings = true; b.brows = Hex(0x231a1a); break;
    case 9: b.skin = 1; b.build = -0.8; b.shoes = Hex(0x4bb36b); b.lashes = true;
            b.freckles = true; b.brows = Hex(0xb0502c); break;
    case 10: b.skin = 2; b.build = 0.8; b.shoes = Hex(0x8d5fbf); b.glasses = Glasses::Round;
             b.frame = Hex(0x9a7bd0); b.lashes = true; b.wrinkles = true;
             b.brows = Hex(0xc9c2bb); break;
    case 11: b.skin = 4; b.build = 0; b.shoes = Hex(0xffffff); b.lashes = true; b.lips = true;
             b.mole = true; b.earrings = true; b.brows = Hex(0x2a1f1f); break;
    // boys
    case 12: b.skin = 1; b.build = 0; b.shoes = Hex(0xe2453c); b.freckles = true;
             b.brows = Hex(0x7a4a2a); break;
    case 13: b.skin = 4; b.build = 0.6; b.shoes = Hex(0x3f7fd0); b.brows = Hex(0x2b2124); break;
    case 14: b.skin = 0; b.build = -0.5; b.shoes = Hex(0x4bb36b); b.glasses = Glasses::Round;
             b.frame = Hex(0x2f6fd8); b.brows = Hex(0x8a5a34); break;
    case 15: b.skin = 5; b.build = 0.2; b.shoes = Hex(0xf2b632); b.blush = true;
             b.brows = Hex(0x231a1a); break;
    case 16: b.skin = 2; b.build = 1; b.shoes = Hex(0x8d5fbf); b.blush = true;
             b.brows = Hex(0x4b2e22); break;
    case 17: b.skin = 3; b.build = -0.2; b.shoes = Hex(0xff8a3d); b.plaster = true;
             b.brows = Hex(0x3a2620); break;
    // girls
    case 18: b.skin = 0; b.build = -0.3; b.shoes = Hex(0xe0508a); b.blush = true; b.lashes = true;
             b.brows = Hex(0xc09a4a); break;
    case 19: b.skin = 5; b.build = 0.3; b.shoes = Hex(0xf2d04a); b.lashes = true;
             b.brows = Hex(0x231a1a); break;
    case 20: b.skin = 2; b.build = 0; b.shoes = Hex(0x31b0c9); b.glasses = Glasses::CatEye;
             b.frame = Hex(0xe0508a); b.lashes = true; b.brows = Hex(0x4b2e22); break;
    case 21: b.skin = 1; b.build = -0.6; b.shoes = Hex(0xd6334a); b.freckles = true;
             b.lashes = true; b.brows = Hex(0xb0502c); break;
    case 22: b.skin = 3; b.build = 0.7; b.shoes = Hex(0x9bd04a); b.lashes = true; b.blush = true;
             b.earrings = true; b.brows = Hex(0x2d2224); break;
    // Takes id 23, and would take any id the cases above don't name.
    default: b.skin = 4; b.build = 0; b.shoes = Hex(0xf08bd0); b.lashes = true; b.blush = true;
             b.brows = Hex(0x231a1a); break;
  }
  // Socks and knee plasters for the young ones; watches and bracelets for the grown-ups.
  const std::uint32_t sockColours[] = {0xffffff, 0xff6aa0, 0x4fc3e8, 0xffd34a, 0x9bd04a, 0xb197fc};
  if (id >= 12) {
    // Ids 12 to 23 run through the six colours twice, so a boy and the girl six ids later share a
    // colour: 13 and 19 both use entry 1. Entry 0, white, goes to 12 and 18.
    b.socks = Hex(sockColours[id % 6]);
    b.stripySocks = id % 3 == 0;
    b.kneePlaster = id == 12 || id == 17 || id == 21;
  } else {
    // Remainder 0 gives a watch (0, 3, 6, 9), remainder 2 a bracelet (2, 5, 8, 11), and remainder
    // 1 leaves the wrist bare.
    b.wrist = (id % 3 == 0) ? 1 : (id % 3 == 2 ? 2 : 0);
  }
  return b;
}

// LookFor and GroupName cut the ids at 12 as well, so moving the border between adults and
// children means changing all three.
Age AgeOf(int id) { return id < 12 ? Age::Adult : Age::Young; }

// ---- bodies ------------------------------------------------------------------------------------

void DrawShoe(Pen& p, Pt c, double rx, double ry, int side, Rgb colour) {
  // The toe points a little outwards; a darker sole keeps the foot on the floor.
  const double toe = side * rx * 0.18;
  // The toe shift is positive on the right and negative on the left, so the two shoes lean away
  // from each other; for the adult rx of 19 it is 3.4 pixels. The gloss below adds it too, or the
  // highlight would slide off the shoe.
  p.Smooth({{c.x - rx + toe, c.y + ry * 0.15}, {c.x - rx * 0.55 + toe, c.y - ry},
            {c.x + rx * 0.55 + toe, c.y - ry}, {c.x + rx + toe, c.y + ry * 0.2},
            {c.x + rx * 0.7 + toe, c.y + ry}, {c.x - rx * 0.7 + toe, c.y + ry}});
  p.Shape(colour);
  p.Gloss(c.x - rx * 0.3 + toe, c.y - ry * 0.35, rx * 0.35, ry * 0.3, 0.5);
}

void DrawHand(Pen& p, Pt c, double r, Rgb skin, int side) {
  // A round mitten with a small thumb turned towards the body.
  p.Circle(c.x - side * r * 0.72, c.y - r * 0.25, r * 0.42);
  p.Shape(skin);
  p.Circle(c.x, c.y, r);
  p.Shape(skin);
}

// Paints from back to front, so the order of the blocks decides what hides what: legs, pants,
// seated thighs, neck, vest, arms, ears, head. The face is left out on purpose, as DrawFace makes
// it as a separate picture on a canvas of the same size.
void DrawBody(Pen& p, int id, Pose pose) {
  const Rig& r = RigFor(AgeOf(id));
  const BodyLook look = LookFor(id);
  const Rgb skin = kSkins[look.skin];
  const Rgb under = Hex(0xeef0f5);  // vest and pants, hidden under every garment
  // Build changes thickness only and never moves a joint, so clothes made for the rig still line
  // up. An adult leg of 12 becomes 14 at build 1 and 10.4 at build -0.8.
  const double legR = r.legR + look.build * 2.0;
  const double armR = r.armR + look.build * 1.5;

  // Legs, socks and shoes.
  for (int side : {-1, 1}) {
    // Turns a right-hand rig point into the one for the current side, which lets the rest of the
    // loop be written once.
    auto S = [&](Pt q) { return side > 0 ? q : r.Mirror(q); };
    // Seated, this capsule is only the shin. The thigh follows after the pants, because it has to
    // lie over both the pants and the top of the shin.
    const Pt top = pose == Pose::Standing ? r.legTop : r.knee;
    const Pt ankle = pose == Pose::Standing ? r.ankle : r.sitAnkle;
    p.Capsule(S(top), S(ankle), legR, legR * 0.92);
    p.Shape(skin);
    // One knee only, and only standing: seated, the thigh would be painted over it. Half way down
    // the leg stays clear of the sock, which starts at 0.78. Save and Restore keep the tilt from
    // reaching the shapes that follow.
    if (pose == Pose::Standing && look.kneePlaster && side < 0) {
      const Pt k = S(r.Along(r.legTop, r.ankle, 0.5));
      p.Save();
      p.Translate(k.x, k.y);
      p.Rotate(0.4);
      p.RoundRect(-7, -4, 14, 8, 3);
      p.Shape(Hex(0xf5d2a8), Shade::Flat);
      p.Restore();
    }
    if (AgeOf(id) == Age::Young) {
      // The sock is 0.8 wider than the leg on each side so that no rim of skin shows around it. A
      // seated sock starts at 0.6 because the shin it is measured on is so much shorter.
      p.Capsule(S(r.Along(top, ankle, pose == Pose::Standing ? 0.78 : 0.6)), S(ankle), legR + 0.8);
      const Rgb sc = look.socks;
      if (look.stripySocks) {
        // The stripes are laid out from the canvas corner and not from the leg, so they fall at
        // the same places on both socks.
        p.ShapeWith(sc, [&] { Stripes(p, Darker(sc, 0.25), 0, 0, r.w, r.h, 7, 3); });
      } else {
        p.Shape(sc);
      }
    }
    const Pt shoe = pose == Pose::Standing ? r.shoe : r.sitShoe;
    const double k = pose == Pose::Standing ? 1.0 : 0.95;
    DrawShoe(p, S(shoe), r.shoeRx * k, r.shoeRy * k, side, look.shoes);
  }
  // Pants.
  p.RoundRect(r.cx - r.hipHalf + 2, r.hipY - 20, 2 * (r.hipHalf - 2), 28, 12);
  p.Shape(under);
  if (pose == Pose::Sitting) {
    for (int side : {-1, 1}) {
      auto S = [&](Pt q) { return side > 0 ? q : r.Mirror(q); };
      p.Capsule(S(r.thighTop), S(r.knee), r.thighR + look.build * 1.5);
      p.Shape(skin);
      const Pt k = S(r.knee);
      p.Gloss(k.x - 3, k.y - 4, r.thighR * 0.5, r.thighR * 0.35, 0.35);
    }
  }
  // Neck, vest, arms and hands.
  p.RoundRect(r.cx - r.neckHalf, r.neckTop, 2 * r.neckHalf, r.neckBottom - r.neckTop,
              r.neckHalf * 0.6);
  // A slightly darker skin sets the neck apart from the head. Its top lies 12 pixels above the
  // adult chin, so the head painted later overlaps it and no gap can open between them.
  p.Shape(Darker(skin, 0.08));
  const double t = r.torsoTop, sh = r.shoulderHalf;
  // The outline goes down the left side and up the right one, and the last point, 10 below the
  // shoulder line at the centre, makes the neckline dip. The points must stay in this order round
  // the body, or the curve would cross itself.
  p.Smooth({{r.cx - sh * 0.6, t}, {r.cx - sh, t + 8}, {r.cx - sh - 1, t + 26},
            {r.cx - r.waistHalf, r.waistY}, {r.cx - r.hipHalf, r.hipY - 6},
            {r.cx + r.hipHalf, r.hipY - 6}, {r.cx + r.waistHalf, r.waistY},
            {r.cx + sh + 1, t + 26}, {r.cx + sh, t + 8}, {r.cx + sh * 0.6, t},
            {r.cx, t + 10}});
  p.Shape(under);
  for (int side : {-1, 1}) {
    auto S = [&](Pt q) { return side > 0 ? q : r.Mirror(q); };
    p.Capsule(S(r.armTop), S(r.hand), armR, armR * 0.85);
    p.Shape(skin);
    // Only the arm on the left of the picture wears something. It is painted before the hand,
    // which may then overlap its lower edge.
    if (side < 0 && look.wrist) {
      // Just above the hand, where even long sleeves stop.
      p.Capsule(S(r.Along(r.armTop, r.hand, 0.86)), S(r.Along(r.armTop, r.hand, 0.92)), armR * 0.95);
      p.Shape(look.wrist == 1 ? Hex(0x6b4a35) : Hex(0xf6c343));
      if (look.wrist == 1) {
        // 0.89 is the middle of the strap, which runs from 0.86 to 0.92 of the arm.
        const Pt c = S(r.Along(r.armTop, r.hand, 0.89));
        p.Circle(c.x, c.y, armR * 0.55);
        p.Shape(kWhite, Shade::Flat);
      }
    }
    DrawHand(p, S(r.hand), r.handR, skin, side);
  }
  // Ears and head.
  for (int side : {-1, 1}) {
    const double ex = r.cx + side * r.earDx;
    p.Circle(ex, r.earY, r.earR);
    p.Shape(skin);
    p.MoveTo(ex + side * r.earR * 0.35, r.earY - r.earR * 0.45)
        .CurveTo(ex - side * r.earR * 0.3, r.earY - r.earR * 0.2, ex - side * r.earR * 0.25,
                 r.earY + r.earR * 0.35, ex + side * r.earR * 0.3, r.earY + r.earR * 0.45);
    p.Stroke(2.5, Darker(skin, 0.35));
  }
  // Comes last so that it hides the inner halves of the ears and the top of the neck.
  p.Ellipse(r.cx, r.headY, r.headRx, r.headRy);
  p.Shape(skin);
}

// ---- faces -------------------------------------------------------------------------------------

enum Expression { kHappy = 0, kBigSmile = 1, kSurprised = 2, kSleepy = 3, kCheeky = 4 };
// The expression number ends up in the file name of each face and picks its entry in
// kExpressionNames, so the enum, this count and the names have to change together.
constexpr int kExpressionCount = 5;

// Lift is measured in head heights from the centre: 0.16 raises an adult brow by about 8 pixels. A
// positive tilt lowers the inner end and raises the outer one on both sides, because it is
// multiplied by side; 1.5 puts the ends at 3.5 and 0.5 below the centre line.
void DrawBrow(Pen& p, const Rig& r, int side, double lift, double tilt, const BodyLook& look) {
  const Pt c = r.H(side * 0.36, -0.30 - lift);
  const double w = r.headRx * 0.16;
  p.MoveTo(c.x - w, c.y + 2 + side * tilt).CurveTo(c.x - w * 0.4, c.y - 3, c.x + w * 0.4, c.y - 3,
                                                   c.x + w, c.y + 2 - side * tilt);
  p.Stroke(r.headRx * 0.085, look.brows);
}

void DrawOpenEye(Pen& p, const Rig& r, int side, double scale, const BodyLook& look) {
  const Pt c = r.H(side * 0.36, 0.02);
  const double ex = r.headRx * 0.12 * scale, ey = r.headRy * 0.155 * scale;
  p.Ellipse(c.x, c.y, ex, ey);
  p.Fill(kInk);
  // Both highlights are offset without side, so the light comes from the same direction in the two
  // eyes.
  p.Circle(c.x - ex * 0.35, c.y - ey * 0.4, ex * 0.42);
  p.Fill(kWhite);
  p.Circle(c.x + ex * 0.35, c.y + ey * 0.35, ex * 0.18);
  p.Fill(WithAlpha(kWhite, 0.8));
  if (look.lashes) {
    for (int i = 0; i < 2; ++i) {
      // The angles -0.9 and -0.45 lie above the eye's middle, since y grows downwards, and side
      // turns the lashes to the outer corner.
      const double a = -0.9 + i * 0.45;
      const double ox = c.x + side * ex * std::cos(a), oy = c.y + ey * std::sin(a) * 0.9;
      p.MoveTo(ox, oy).LineTo(ox + side * ex * 0.6, oy - ey * 0.45);
      p.Stroke(2.2);
    }
  }
}

void DrawArcEye(Pen& p, const Rig& r, int side, bool upwards) {
  // Closed eyes: an upward arc reads as laughing, a downward one as sleeping.
  const Pt c = r.H(side * 0.36, 0.04);
  // The sign of h flips the arc. For an adult laughing eye h is -5.2: the control points go 5.2 up
  // and the ends 2.1 down; for a sleeping eye both are reversed.
  const double w = r.headRx * 0.13, h = r.headRy * 0.1 * (upwards ? -1 : 1);
  p.MoveTo(c.x - w, c.y - h * 0.4).CurveTo(c.x - w * 0.5, c.y + h, c.x + w * 0.5, c.y + h,
                                           c.x + w, c.y - h * 0.4);
  p.Stroke(r.headRx * 0.075);
}

void DrawSurprisedEye(Pen& p, const Rig& r, int side) {
  const Pt c = r.H(side * 0.36, 0.0);
  const double e = r.headRx * 0.16;
  p.Ellipse(c.x, c.y, e, e * 1.12);
  p.Shape(kWhite, Shade::Flat);
  p.Circle(c.x, c.y + e * 0.1, e * 0.55);
  p.Fill(kInk);
  p.Circle(c.x - e * 0.2, c.y - e * 0.15, e * 0.2);
  p.Fill(kWhite);
}

// Width and depth are shares of the head's radii. The curve sinks to three quarters of d, as both
// control points lie d below the corners: a depth of 0.16 on an adult gives d = 8.3 and a dip of
// about 6 pixels.
void DrawSmile(Pen& p, const Rig& r, double width, double depth) {
  const Pt a = r.H(-width, 0.44), b = r.H(width, 0.44);
  const double d = r.headRy * depth;
  p.MoveTo(a.x, a.y).CurveTo(a.x + (b.x - a.x) * 0.25, a.y + d, a.x + (b.x - a.x) * 0.75, a.y + d,
                             b.x, b.y);
  p.Stroke(r.headRx * 0.075);
}

void DrawOpenMouth(Pen& p, const Rig& r, const BodyLook& look) {
  const Pt a = r.H(-0.30, 0.38), b = r.H(0.30, 0.38);
  const double d = r.headRy * 0.34;
  // Kept as a lambda because the outline is needed again for the lips, after the tongue and teeth
  // have been drawn with paths of their own.
  auto mouth = [&] {
    p.MoveTo(a.x, a.y).CurveTo(a.x + 4, a.y + d * 1.25, b.x - 4, b.y + d * 1.25, b.x, b.y).Close();
  };
  mouth();
  p.ShapeWith(Hex(0x8c2f3f), [&] {
    // The mouth's lowest point is at about 0.94 d, so only the upper half of this ellipse falls
    // inside and reads as a tongue.
    p.Ellipse(r.cx, a.y + d * 0.95, r.headRx * 0.2, r.headRy * 0.14);
    p.Fill(Hex(0xf07a8a));
    p.Rect(a.x, a.y - 2, b.x - a.x, r.headRy * 0.09);
    p.Fill(kWhite);
  }, Shade::Flat);
  if (look.lips) {
    mouth();
    p.Stroke(2.5, Hex(0xd6334a));
  }
}

void DrawFaceDetails(Pen& p, const Rig& r, const BodyLook& look, Rgb skin, Rand& rnd) {
  // Cheeks: everyone gets a little colour, some get a lot.
  for (int side : {-1, 1}) {
    const Pt c = r.H(side * 0.60, 0.36);
    p.Ellipse(c.x, c.y, r.headRx * 0.16, r.headRy * 0.1);
    p.Fill(WithAlpha(Hex(0xff6f8a), look.blush ? 0.55 : 0.28));
  }
  if (look.freckles) {
    for (int side : {-1, 1}) {
      for (int i = 0; i < 5; ++i) {
        const Pt c = r.H(side * (0.45 + rnd.Uniform(-0.12, 0.14)), 0.22 + rnd.Uniform(-0.06, 0.1));
        // The freckles are gathered into one path and filled once, so where two overlap the
        // see-through colour doesn't get darker.
        p.Circle(c.x, c.y, 1.6);
      }
    }
    p.Fill(WithAlpha(Darker(skin, 0.35), 0.8));
  }
  if (look.wrinkles) {
    for (int side : {-1, 1}) {
      const Pt c = r.H(side * 0.62, 0.0);
      p.MoveTo(c.x, c.y - 3).LineTo(c.x + side * 5, c.y - 5);
      p.MoveTo(c.x, c.y + 2).LineTo(c.x + side * 5, c.y + 3);
    }
    p.Stroke(1.8, WithAlpha(Darker(skin, 0.4), 0.7));
  }
  if (look.mole) {
    const Pt c = r.H(0.38, 0.5);
    p.Circle(c.x, c.y, 2.2);
    p.Fill(Darker(skin, 0.55));
  }
  if (look.plaster) {
    const Pt c = r.H(-0.58, 0.5);
    p.Save();
    p.Translate(c.x, c.y);
    p.Rotate(-0.5);
    p.RoundRect(-10, -4.5, 20, 9, 3);
    p.Shape(Hex(0xf5d2a8), Shade::Flat);
    p.Rect(-3, -3, 6, 6);
    p.Fill(Hex(0xe8b98a));
    p.Restore();
  }
  if (look.earrings) {
    for (int side : {-1, 1}) {
      // The centre is 3 below the ear and the radius is 4, so the ring touches the ear by one
      // pixel. It belongs to the face picture, not to the body.
      p.Circle(r.cx + side * r.earDx, r.earY + r.earR + 3, 4);
      p.Shape(Hex(0xf6c343));
    }
  }
}

void DrawFacialHair(Pen& p, const Rig& r, const BodyLook& look, Rand& rnd) {
  if (look.beard == Beard::Full) {
    std::vector<Pt> pts;
    // The points follow the jaw from the left sideburn to the right one, then come back over the
    // cheeks and above the mouth. At 1.09 the beard reaches almost 5 pixels below an adult chin.
    // Naming std::pair in the first entry gives the whole list its type.
    for (auto [u, v] : {std::pair{-0.98, -0.05}, {-0.92, 0.5}, {-0.58, 0.93}, {0.0, 1.09},
                        {0.58, 0.93}, {0.92, 0.5}, {0.98, -0.05}, {0.78, 0.3}, {0.42, 0.34},
                        {0.0, 0.3}, {-0.42, 0.34}, {-0.78, 0.3}}) {
      pts.push_back(r.H(u, v));
    }
    p.Smooth(pts);
    p.Shape(look.facialHair);
    // Keep the mouth visible inside the beard.
    const Pt m = r.H(0, 0.52);
    // A skin-coloured patch from 0.37 to 0.67 down the face. DrawFace paints the mouth afterwards,
    // so the happy smile, with corners at 0.44, lands on skin and not on hair.
    p.Ellipse(m.x, m.y, r.headRx * 0.3, r.headRy * 0.15);
    p.Shape(Lighter(kSkins[look.skin], 0.0), Shade::Flat);
  } else if (look.beard == Beard::Stubble) {
    // A soft shadow where a beard would grow, with a few fine dots.
    std::vector<Pt> pts;
    for (auto [u, v] : {std::pair{-0.9, 0.2}, {-0.82, 0.6}, {-0.5, 0.92}, {0.0, 1.02},
                        {0.5, 0.92}, {0.82, 0.6}, {0.9, 0.2}, {0.5, 0.4}, {0.0, 0.34},
                        {-0.5, 0.4}}) {
      pts.push_back(r.H(u, v));
    }
    p.Smooth(pts);
    p.Fill(WithAlpha(look.facialHair, 0.22));
    for (int i = 0; i < 40; ++i) {
      const double a = rnd.Uniform(0.25, M_PI - 0.25);
      const double rr = rnd.Uniform(0.55, 0.9);
      const Pt c = r.H(std::cos(a) * rr, 0.25 + std::sin(a) * rr * 0.8);
      // Leaves the mouth area free: on an adult, dots within 16 pixels of the middle and above
      // 0.64 are dropped. They are not replaced, so fewer than 40 may be drawn.
      if (std::abs(c.x - r.cx) < r.headRx * 0.32 && c.y < r.H(0, 0.64).y) continue;
      p.Circle(c.x, c.y, 0.9);
    }
    p.Fill(WithAlpha(look.facialHair, 0.45));
  }
  if (look.moustache) {
    for (int side : {-1, 1}) {
      // Each half starts 0.02 from the middle and ends at 0.39, so the two almost meet under the
      // nose.
      const Pt c = r.H(side * 0.17, 0.33);
      p.Smooth({{c.x - side * r.headRx * 0.15, c.y - 2}, {c.x + side * r.headRx * 0.12, c.y - 4},
                {c.x + side * r.headRx * 0.22, c.y + 3}, {c.x - side * r.headRx * 0.1, c.y + 3}});
      p.Shape(look.facialHair);
    }
  }
}

void DrawGlasses(Pen& p, const Rig& r, const BodyLook& look) {
  if (look.glasses == Glasses::None) return;
  const double lr = r.headRx * 0.24;
  for (int side : {-1, 1}) {
    const Pt c = r.H(side * 0.36, 0.03);
    auto lens = [&] {
      if (look.glasses == Glasses::Round) {
        p.Circle(c.x, c.y, lr);
      } else if (look.glasses == Glasses::Square) {
        p.RoundRect(c.x - lr * 1.05, c.y - lr * 0.8, lr * 2.1, lr * 1.6, lr * 0.35);
      } else {
        p.Smooth({{c.x - side * lr * 1.0, c.y + lr * 0.3}, {c.x - side * lr * 0.6, c.y - lr * 0.75},
                  {c.x + side * lr * 1.25, c.y - lr * 1.05}, {c.x + side * lr * 0.95, c.y + lr * 0.5},
                  {c.x, c.y + lr * 0.85}});
      }
    };
    // The lens outline is laid down twice, once for the tinted glass and once for the frame, so
    // that the frame stays opaque on top of the tint.
    lens();
    p.Fill(WithAlpha(Hex(0xd8f0ff), 0.28));
    lens();
    p.Stroke(r.headRx * 0.09, look.frame);
    const Pt ear = r.H(side * 0.98, -0.06);
    p.MoveTo(c.x + side * lr, c.y - lr * 0.3).LineTo(ear.x, ear.y);
    p.Stroke(r.headRx * 0.07, look.frame);
  }
  // H takes shares of the head's radius, so the lens radius in pixels is divided by headRx: 0.36 -
  // 0.24 puts the ends of the bridge at 0.12 from the middle, on the inner rims.
  const Pt a = r.H(-0.36 + lr / r.headRx, -0.02), b = r.H(0.36 - lr / r.headRx, -0.02);
  p.MoveTo(a.x, a.y).CurveTo(a.x + 4, a.y - 5, b.x - 4, b.y - 5, b.x, b.y);
  p.Stroke(r.headRx * 0.08, look.frame);
}

// Draws features only and leaves the rest of the canvas clear, to be laid over the body picture.
// Beard and details come before the expression so the mouth stays on top, and the glasses come
// last because they sit in front of eyes and brows.
void DrawFace(Pen& p, int id, int expr) {
  const Rig& r = RigFor(AgeOf(id));
  const BodyLook look = LookFor(id);
  const Rgb skin = kSkins[look.skin];
  // The two calls below share this generator and run before the expression is looked at, so they
  // draw the same numbers for all five faces. A random draw added to the first would shift the
  // stubble made by the second.
  Rand rnd(HashName("face" + std::to_string(id)));  // details stay put across expressions

  DrawFaceDetails(p, r, look, skin, rnd);
  DrawFacialHair(p, r, look, rnd);

  // Nose: a soft bump of the skin tone.
  const Pt n = r.H(0, 0.24);
  p.Ellipse(n.x, n.y, r.headRx * 0.1, r.headRy * 0.075);
  p.Fill(Darker(skin, 0.14));
  p.Gloss(n.x - 2, n.y - 2, r.headRx * 0.05, r.headRy * 0.035, 0.6);

  switch (expr) {
    case kHappy:
      for (int s : {-1, 1}) {
        DrawBrow(p, r, s, 0, 0, look);
        DrawOpenEye(p, r, s, 1.0, look);
      }
      DrawSmile(p, r, 0.24, 0.16);
      break;
    case kBigSmile:
      for (int s : {-1, 1}) {
        DrawBrow(p, r, s, 0.06, 0, look);
        DrawArcEye(p, r, s, true);
      }
      DrawOpenMouth(p, r, look);
      break;
    case kSurprised:
      for (int s : {-1, 1}) {
        DrawBrow(p, r, s, 0.16, -1.5, look);
        DrawSurprisedEye(p, r, s);
      }
      {
        const Pt m = r.H(0, 0.56);
        p.Ellipse(m.x, m.y, r.headRx * 0.1, r.headRy * 0.12);
        p.Shape(Hex(0x8c2f3f), Shade::Flat);
      }
      break;
    case kSleepy:
      for (int s : {-1, 1}) {
        DrawBrow(p, r, s, -0.04, 1.5, look);
        DrawArcEye(p, r, s, false);
      }
      {
        const Pt m = r.H(0, 0.54);
        p.Ellipse(m.x, m.y, r.headRx * 0.075, r.headRy * 0.065);
        p.Shape(Hex(0x8c2f3f), Shade::Flat);
      }
      break;
    default:  // cheeky: a wink and the tongue out
      // The two sides differ here, so they are written out: the left eye stays open and the right
      // one winks.
      DrawBrow(p, r, -1, 0.04, 0, look);
      DrawBrow(p, r, 1, -0.02, 1.5, look);
      DrawOpenEye(p, r, -1, 1.0, look);
      DrawArcEye(p, r, 1, true);
      {
        const Pt t = r.H(0.08, 0.56);
        // Painted before the smile, whose line then covers the flat upper edge of the tongue.
        p.Smooth({{t.x - r.headRx * 0.11, t.y - 3}, {t.x + r.headRx * 0.11, t.y - 3},
                  {t.x + r.headRx * 0.1, t.y + r.headRy * 0.12}, {t.x, t.y + r.headRy * 0.17},
                  {t.x - r.headRx * 0.1, t.y + r.headRy * 0.12}});
        p.Shape(Hex(0xf07a8a));
        p.MoveTo(t.x, t.y).LineTo(t.x, t.y + r.headRy * 0.08);
        p.Stroke(1.8, Hex(0xc04a5a));
      }
      DrawSmile(p, r, 0.26, 0.12);
      break;
  }
  DrawGlasses(p, r, look);
}

// ---- jobs --------------------------------------------------------------------------------------

const char* GroupName(int id) {
  return id < 6 ? "man" : id < 12 ? "woman" : id < 18 ? "boy" : "girl";
}

const char* kExpressionNames[kExpressionCount] = {"happy", "big smile", "surprised", "sleepy",
                                                  "cheeky (wink, tongue out)"};

}  // namespace

void AddCharacters(JobList& jobs) {
  // Each id adds seven jobs, two poses and five faces, which makes 168 before hair and garments.
  for (int id = 0; id < 24; ++id) {
    const Age age = AgeOf(id);
    const Rig& r = RigFor(age);
    // The contact sheets put these same names together from an id, so a renamed folder or prefix
    // has to be changed there as well.
    const std::string base = age == Age::Adult ? "AdultChars/ADULTO_" + std::to_string(id)
                                               : "YoungChars/NINO_" + std::to_string(id);
    const std::string who = std::string(GroupName(id)) + " " + std::to_string(id);
    // The id is captured by value, so a drawing run after the loop has moved on still gets its own
    // character.
    AddRigAnchors(AddJob(jobs, base, r.w, r.h, [id](Pen& p) { DrawBody(p, id, Pose::Standing); }),
                  r)
        .Note(who + ", standing");
    AddRigAnchors(
        AddJob(jobs, base + "_SENTADO", r.w, r.h, [id](Pen& p) { DrawBody(p, id, Pose::Sitting); }),
        r)
        .Note(who + ", sitting");
    for (int f = 0; f < kExpressionCount; ++f) {
      const std::string path = "EXPRESION_" + std::to_string(id) + "/CHAR_" + std::to_string(id) +
                               "_" + std::to_string(f);
      AddRigAnchors(AddJob(jobs, path, r.w, r.h, [id, f](Pen& p) { DrawFace(p, id, f); }), r)
          .Note("face of " + who + ": " + kExpressionNames[f]);
    }
  }
  AddHair(jobs);
  AddGarments(jobs);
}

}  // namespace casita::art
