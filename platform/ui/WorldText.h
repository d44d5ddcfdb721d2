// A text label placed in the world at its object's transform, drawn among the sprites by sorting
// layer and order. It reads the same markup as RichText (RichText.h). Layout units are hundredths
// of a world unit, so fontSize 36 makes lines as tall as a 36-unit UI label on the reference
// screen. The box is width x height world units around the transform, placed by `pivot`; a width
// of 0 keeps each line whole, a height of 0 fits the text.
#pragma once

#include <string>

#include "platform/ui/TextLabel.h"

namespace casita {

class Camera;

class WorldText : public TextLabel {
  CASITA_COMPONENT(WorldText)

 public:
  static constexpr float kLayoutUnitsPerWorldUnit = 100;

  WorldText() { raycastTarget = false; }

  float width = 0;   // world units; 0: as wide as the text, no wrapping
  float height = 0;  // world units; 0: as tall as the text
  Vec2 pivot{0.5f, 0.5f};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  bool ReadsMarkup() const override { return true; }
  Vec2 BoxSize() const override;
  bool LayoutToScreen(Vec2 layoutPoint, Vec2& screen) const override;
  bool ScreenToLayout(Vec2 screen, Vec2& layoutPoint) const override;
  bool LayoutMatrix(Affine& toSpace, float& pixelsPerUnit) const override;
  // A point of the layout in world space.
  Vec3 LayoutToWorld(Vec2 layoutPoint) const;
  int sortingLayerIndex() const;

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  Vec2 Box() const;  // the box actually used: the set size or the text's own
};

}  // namespace casita
