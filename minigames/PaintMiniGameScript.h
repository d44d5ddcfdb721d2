// The painting board: a canvas on which the child paints with the finger, with six brushes and a
// palette. Each stroke is a trail (a particle effect) that follows the finger; from time to time
// the strokes are baked into the canvas picture by reading the board's render texture back, and
// the baked picture is shown on the board in the room as well. The picture lives in memory only.
// One per scene, published in `Instance`; a second copy removes itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

enum class ParticulaType { Texturado = 0, Spawn = 1, Trail = 2 };

// An entry of the particle menu (configured in the scene, read by no operation).
struct Particula {
  ParticulaType tipoParticula = ParticulaType::Texturado;
  Ref<GameObject> particula;
  void Reflect(Reflector& r);
};

class PaintMiniGameScript : public Behaviour {
  CASITA_COMPONENT(PaintMiniGameScript)

 public:
  static constexpr int kBrushCount = 6;
  static constexpr float kCleanSeconds = 5;  // a release bakes only this long after the last bake
  static constexpr const char* kAlbumPrefix = "file:://Album/ZorbiPaintArt";

  static inline Ref<PaintMiniGameScript> Instance;

  // ---- fields, in the design's order ----
  std::shared_ptr<Texture> RTexture;       // what the board's camera draws: canvas and live strokes
  Ref<GameObject> target;                  // parent of the live trails ("PaintTarget")
  float lastCleanTime = 0;                 // game time of the last bake
  int selectedBrush = 0;                   // 0..5
  std::vector<Ref<GameObject>> instTrails; // trail template per brush
  Ref<GameObject> lastTrail;               // the trail of the current (or last) stroke
  Color color = Color::Black();            // paint colour
  std::vector<Color> coloresSelector;      // the palette
  int selectedParticle = 0;
  std::vector<Particula> listaDeParticulas;
  Ref<GameObject> menuSelectorDeParticulas;
  int Drawing_Layers = ~0;                 // layers the paint point query looks at
  Ref<SpriteRenderer> paintableSpriteRenderer;  // the canvas ("CarChasis")
  Ref<SpriteRenderer> inGameSpriteRenderer;     // the board in the room
  std::shared_ptr<Sprite> initialSprite;        // the blank canvas

  // ---- bound to the mini-game's buttons ----
  void Clean();
  Routine CoClean();
  void ChangeBrush(int type);
  void ChangeColor(int i);
  void ResetImage();
  void LoadMainMenu();
  void OpenParticlesMenu();
  void CloseParticlesMenu();
  void ChangeParticles(int i);
  // Asks for the album address of the last picture; it is not an address the opener accepts.
  void ButtonOpenLastPaintedPath();
  std::string LastPaintedPath() const;
  void ColorSetup() {}
  void CloseFlashActive() {}
  void OpenColoresMenu() {}
  void CloseColoresMenu() {}
  void SelectColor(int) {}

  // ---- read-only views (tests, the state dump) ----
  bool firstClickState() const { return firstClick; }
  bool paintableState() const { return paintable; }
  const std::shared_ptr<Texture>& bakeTexture() const { return tex; }
  int bakeCount() const { return bakes_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  bool PointerOverPaint(Vec2& hit) const;
  void StartStroke(Vec2 hit);
  void ColourTrail(GameObject& trail) const;
  void FindByTags();
  void DestroyLiveTrails();
  GameObject* Root() const;

  int brushCounter = 0;
  float cleanTime = kCleanSeconds;
  bool firstClick = true;
  bool paintable = true;
  std::shared_ptr<Texture> tex;
  int bakes_ = 0;
};

}  // namespace casita
