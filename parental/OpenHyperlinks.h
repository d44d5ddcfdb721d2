// Makes the links inside a rich UI text label work: the link under the pointer takes the hover
// colour (and gives back its own when the pointer leaves it), and a tap on a link opens its id
// as an address through the engine's address opener. A link id may also be the short name of
// one of the game's outbound addresses ("privacy", "web", ...; see OutboundLinks.h).
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"

namespace casita {

class Camera;
class Canvas;
class RichText;

class OpenHyperlinks : public Behaviour {
  CASITA_COMPONENT(OpenHyperlinks)

 public:
  bool doesColorChangeOnHover = true;
  Color hoverColor{0.23529412f, 0.47058824f, 1.0f, 1.0f};  // 60, 120, 255

  bool isLinkHighlighted() const { return pCurrentLink != -1; }
  int currentLink() const { return pCurrentLink; }

  // Colours every corner of every character of a link with colorForLinkAndVert(character index
  // within the link, corner index) and returns each character's colours it replaced.
  std::vector<TextLabel::CornerColors> SetLinkToColor(int linkIndex,
                                                      const std::function<Color(int, int)>& colorForLinkAndVert);

  void Awake() override;
  void LateUpdate() override;
  void OnClick() override;
  void Reflect(Reflector& r) override;

 private:
  void ResetLinkToOriginalColor(int linkIndex, const std::vector<TextLabel::CornerColors>& startingColors);

  Ref<RichText> pTextMeshPro;
  Ref<Canvas> pCanvas;
  Ref<Camera> pCamera;  // none when the canvas is drawn as a screen overlay
  int pCurrentLink = -1;
  std::vector<TextLabel::CornerColors> pOriginalVertexColors;
};

}  // namespace casita
