// The painting board: strokes that follow the finger, the bake of the board's render texture
// into the canvas and the room's board, the brushes, colours, the particle menu and leaving.
#include "minigames/PaintMiniGameScript.h"

#include <ctime>

#include "core/GameHudController.h"
#include "items/RoomController.h"
#include "minigames/PointerWorld.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/UrlOpener.h"
#include "platform/time/Time.h"

namespace casita {

// Turns finger drags into trails under a tagged target object and flattens them into a single
// picture. Update starts a trail when a press first meets paintable ground and moves it along with
// the finger; a release may start Clean. Clean launches CoClean, which reads the render texture
// back at the end of the frame, puts the picture on the canvas and the room's board, and destroys
// the live trails. Picking a colour and leaving the board bake as well, while brush and particle
// choices are only stored. The flag firstClick tells Update whether the next painted frame begins
// a new stroke.
CASITA_REGISTER_COMPONENT(PaintMiniGameScript);

namespace {

constexpr const char* kTargetTag = "PaintTarget";
constexpr const char* kCanvasTag = "CarChasis";
constexpr const char* kNotPaintableTag = "NotPaintable";
// Sets the size of the baked picture in the world: a texture 1024 pixels wide becomes a sprite
// 10.24 units wide, before any scaling of its object.
constexpr float kBakePixelsPerUnit = 100;

// Brushes 0..2 take the colour as the start colour of the trail and of its first child's
// particles; 4 and 5 as a constant colour over the particles' lives; 3 keeps its own colours.
enum class BrushColouring { StartColour, OwnColours, OverLifetime };

// Brushes above 3 all fall into the last case. A negative number would count as StartColour, but
// StartStroke turns those away before any colouring.
BrushColouring ColouringOf(int brush) {
  if (brush <= 2) return BrushColouring::StartColour;
  if (brush == 3) return BrushColouring::OwnColours;
  return BrushColouring::OverLifetime;
}

}  // namespace

void Particula::Reflect(Reflector& r) {
  r.Field("tipoParticula", tipoParticula);
  r.Field("particula", particula);
}

// ==== lifecycle =================================================================================

void PaintMiniGameScript::Awake() {
  // The first board keeps Instance. A later one asks for its own removal, and Update checks for a
  // pending destroy so that it does not paint in the meantime.
  if (Instance && Instance.get() != this) {
    Log::Write("paint: a second painting board, removed");
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void PaintMiniGameScript::Start() {
  if (!RTexture) {
    Log::Write("paint: no render texture, the canvas cannot be baked");
    return;
  }
  // Made once, at the render texture's size, and filled again by each bake. Without it CoClean
  // gives up and leaves the strokes live.
  tex = Texture::Create(RTexture->width, RTexture->height, Color::Black());
  tex->name = "PaintBake";
}

GameObject* PaintMiniGameScript::Root() const {
  Transform* parent = transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// ==== painting, each frame ======================================================================

void PaintMiniGameScript::Update() {
  if (gameObject().IsPendingDestroy()) return;
  const bool down = Input::pointerHeld();
  // Runs once per stroke, on the first frame after release. A press that never reached paintable
  // ground leaves firstClick true, so its release bakes nothing. With a cleanTime of 5 and the
  // last bake at 20, a release at 24 leaves the trails live and one at 26 bakes them.
  if (!down && !firstClick) {
    firstClick = true;
    if (Time::time - lastCleanTime > cleanTime) {
      Clean();
      lastCleanTime = Time::time;
    }
  }
  // Comes after the release check, so a stroke let go while the particle menu is open still ends
  // properly.
  if (!down || !paintable) return;
  Vec2 hit;
  // Off the paint the trail waits at its last point. If the finger comes back without lifting, the
  // same trail goes on from there, because firstClick is still false.
  if (!PointerOverPaint(hit)) return;
  if (firstClick) {
    StartStroke(hit);
    firstClick = false;
  }
  if (lastTrail) lastTrail->transform().SetPosition({hit.x, hit.y, 0});
}

bool PaintMiniGameScript::PointerOverPaint(Vec2& hit) const {
  const Vec3 p = PointerWorldPosition();
  Collider2D* col = Physics2D::OverlapPoint({p.x, p.y}, Drawing_Layers);
  // A collider tagged as not paintable blocks the stroke just as empty space does. The caller's
  // hit is written only when the result is true.
  if (!col || col->gameObject().CompareTag(kNotPaintableTag)) return false;
  hit = {p.x, p.y};
  return true;
}

void PaintMiniGameScript::StartStroke(Vec2 hit) {
  if (!target) target = world().FindWithTag(kTargetTag);
  // ChangeBrush stores any number unchecked, so the range is tested here. Clearing lastTrail keeps
  // the rest of this press from dragging the previous stroke's trail.
  if (selectedBrush < 0 || selectedBrush >= static_cast<int>(instTrails.size()) || !instTrails[selectedBrush]) {
    Log::Write("paint: brush " + std::to_string(selectedBrush) + " has no trail");
    lastTrail = nullptr;
    return;
  }
  // Trails hang under target because DestroyLiveTrails removes target's children; one made without
  // a target is out of its reach.
  GameObject* trail = Instantiate(*instTrails[selectedBrush], target ? &target->transform() : nullptr);
  if (!trail) return;
  trail->transform().SetPosition({hit.x, hit.y, 0});
  trail->transform().SetEulerAngles({0, 0, 0});
  ColourTrail(*trail);
  lastTrail = trail;
}

void PaintMiniGameScript::ColourTrail(GameObject& trail) const {
  auto* ps = trail.GetComponent<ParticleSystem>();
  switch (ColouringOf(selectedBrush)) {
    case BrushColouring::StartColour: {
      if (ps) ps->startColor = color;
      Transform* first = trail.transform().childCount() > 0 ? trail.transform().GetChild(0) : nullptr;
      if (auto* inner = first ? first->gameObject().GetComponent<ParticleSystem>() : nullptr) inner->startColor = color;
      break;
    }
    case BrushColouring::OverLifetime:
      // Two keys of equal colour, at the start and end of life, keep the colour from changing in
      // between.
      if (ps) ps->colorOverLifetime = {{0, color}, {1, color}};
      break;
    case BrushColouring::OwnColours:
      break;
  }
}

// ==== the bake ==================================================================================

void PaintMiniGameScript::FindByTags() {
  // Looked up only while empty, so a reference set in the scene wins over the tag, and a failed
  // search is tried again on the next call.
  if (!target) target = world().FindWithTag(kTargetTag);
  if (!paintableSpriteRenderer)
    if (GameObject* canvas = world().FindWithTag(kCanvasTag)) paintableSpriteRenderer = canvas->GetComponent<SpriteRenderer>();
}

void PaintMiniGameScript::Clean() {
  FindByTags();
  // The room's board takes the canvas picture as it is now; the one with the newest strokes
  // follows when CoClean succeeds.
  if (inGameSpriteRenderer && paintableSpriteRenderer) inGameSpriteRenderer->sprite = paintableSpriteRenderer->sprite;
  // Drops a bake that is still waiting, so two calls in the same frame read the board back once.
  StopAllCoroutines();
  StartCoroutine(CoClean());
}

Routine PaintMiniGameScript::CoClean() {
  // Waits until the frame has been drawn, so that the render texture holds the strokes as they now
  // stand.
  co_await WaitForEndOfFrame{};
  Renderer* renderer = Renderer::current();
  // A failed read-back keeps the live strokes: baking them into an unread picture would lose them.
  if (!RTexture || !tex || !renderer || !renderer->ReadPixels(*RTexture, *tex)) {
    Log::Write("paint: the board could not be read back, the strokes stay live");
    co_return;
  }
  auto baked = Sprite::Create(tex, {0.5f, 0.5f}, kBakePixelsPerUnit);
  baked->path = "";
  if (paintableSpriteRenderer) paintableSpriteRenderer->sprite = baked;
  if (inGameSpriteRenderer && paintableSpriteRenderer) inGameSpriteRenderer->sprite = paintableSpriteRenderer->sprite;
  DestroyLiveTrails();
  lastCleanTime = Time::time;
  ++bakes_;
  co_await NextFrame{};
}

void PaintMiniGameScript::DestroyLiveTrails() {
  if (!target) return;
  // Walks a copy of the child list, so the loop stays valid even if destroying a child alters the
  // original.
  for (Transform* child : std::vector<Transform*>(target->transform().children())) Destroy(&child->gameObject());
}

// ==== buttons ===================================================================================

void PaintMiniGameScript::ChangeBrush(int type) { selectedBrush = type; }

void PaintMiniGameScript::ChangeColor(int i) {
  // With 8 colours, 0 to 7 are accepted; another index changes neither the colour nor the canvas.
  if (i < 0 || i >= static_cast<int>(coloresSelector.size())) {
    Log::Write("paint: no palette colour " + std::to_string(i));
    return;
  }
  color = coloresSelector[i];
  Clean();
}

// Puts the canvas back to its first picture. The room's board is not touched here; it gets that
// picture from the copy at the top of the next Clean.
void PaintMiniGameScript::ResetImage() {
  FindByTags();
  DestroyLiveTrails();
  if (paintableSpriteRenderer) paintableSpriteRenderer->sprite = initialSprite;
}

void PaintMiniGameScript::LoadMainMenu() {
  // Requested before the HUD is looked up, so the painting is baked even when there is no HUD to
  // leave through.
  Clean();
  GameHudController* hud = GameHudController::Instance.get();
  if (!hud) return;
  hud->OpenFromTo(Root(), hud->currentRoom ? &hud->currentRoom->gameObject() : nullptr);
}

void PaintMiniGameScript::OpenParticlesMenu() {
  // Stops painting so that a finger on the menu leaves no strokes on the board; CloseParticlesMenu
  // allows it again.
  paintable = false;
  if (menuSelectorDeParticulas) menuSelectorDeParticulas->SetActive(true);
}

void PaintMiniGameScript::CloseParticlesMenu() {
  if (menuSelectorDeParticulas) menuSelectorDeParticulas->SetActive(false);
  paintable = true;
}

void PaintMiniGameScript::ChangeParticles(int i) { selectedParticle = i; }

// Built anew on each call from the current moment and brushCounter, not read from a stored path.
std::string PaintMiniGameScript::LastPaintedPath() const {
  // Local date and time in the default form of an English-speaking device: 12/24/2026 9:05:07 PM.
  const LocalDate d = DeviceInfo::Today();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Hour 0 becomes 12 AM, 12 stays 12 PM and 15 becomes 3 PM.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%d:%02d:%02d %s", hour12, local.tm_min, local.tm_sec,
                local.tm_hour < 12 ? "AM" : "PM");
  return std::string(kAlbumPrefix) + std::to_string(d.month) + "/" + std::to_string(d.day) + "/" +
         std::to_string(d.year) + " " + clock + "-" + std::to_string(brushCounter);
}

void PaintMiniGameScript::ButtonOpenLastPaintedPath() { UrlOpener::Open(LastPaintedPath()); }

// ==== reflection ================================================================================

void PaintMiniGameScript::Reflect(Reflector& r) {
  r.Field("RTexture", RTexture);
  r.Field("target", target);
  r.Field("lastCleanTime", lastCleanTime);
  r.Field("selectedBrush", selectedBrush);
  r.Field("instTrails", instTrails);
  r.Field("lastTrail", lastTrail);
  r.Field("color", color);
  r.Field("coloresSelector", coloresSelector);
  r.Field("selectedParticle", selectedParticle);
  r.Field("listaDeParticulas", listaDeParticulas);
  r.Field("menuSelectorDeParticulas", menuSelectorDeParticulas);
  r.Field("Drawing_Layers", Drawing_Layers);
  r.Field("paintableSpriteRenderer", paintableSpriteRenderer);
  r.Field("inGameSpriteRenderer", inGameSpriteRenderer);
  r.Field("initialSprite", initialSprite);
  r.RunTimeState(brushCounter, cleanTime, firstClick, paintable, tex, bakes_);
  r.Method("Clean", &PaintMiniGameScript::Clean);
  r.Method("ChangeBrush", &PaintMiniGameScript::ChangeBrush);
  r.Method("ChangeColor", &PaintMiniGameScript::ChangeColor);
  r.Method("ResetImage", &PaintMiniGameScript::ResetImage);
  r.Method("LoadMainMenu", &PaintMiniGameScript::LoadMainMenu);
  r.Method("OpenParticlesMenu", &PaintMiniGameScript::OpenParticlesMenu);
  r.Method("CloseParticlesMenu", &PaintMiniGameScript::CloseParticlesMenu);
  r.Method("ChangeParticles", &PaintMiniGameScript::ChangeParticles);
  r.Method("ButtonOpenLastPaintedPath", &PaintMiniGameScript::ButtonOpenLastPaintedPath);
  r.Method("ColorSetup", &PaintMiniGameScript::ColorSetup);
  r.Method("CloseFlashActive", &PaintMiniGameScript::CloseFlashActive);
  r.Method("OpenColoresMenu", &PaintMiniGameScript::OpenColoresMenu);
  r.Method("CloseColoresMenu", &PaintMiniGameScript::CloseColoresMenu);
  r.Method("SelectColor", &PaintMiniGameScript::SelectColor);
}

}  // namespace casita
