// Hover colouring and tapping of the links of a rich UI text label.
#include "parental/OpenHyperlinks.h"

#include "common/OutboundLinks.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace casita {

// Colours the link under the pointer and opens a link's address on a tap, for the rich text label
// on the same object. LateUpdate looks for the hovered link and keeps the colours that
// SetLinkToColor replaced until ResetLinkToOriginalColor writes them back. A tap looks up its link
// afresh, so it does not depend on the hover state.
CASITA_REGISTER_COMPONENT(OpenHyperlinks);

void OpenHyperlinks::Awake() {
  pTextMeshPro = GetComponent<RichText>();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  pCanvas = canvas;
  pCamera = canvas && canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay ? canvas->camera() : nullptr;
}

void OpenHyperlinks::LateUpdate() {
  RichText* label = pTextMeshPro.get();
  if (!label) return;
  const Vec2 pointer = Input::pointerPosition();
  // -1 means no link, here and in pCurrentLink. The label is not asked at all while the pointer is
  // outside this object.
  const int linkIndex = UIContainsScreenPoint(gameObject(), pointer) ? label->FindLinkAt(pointer) : -1;
  // Leaving a link, or moving straight onto another: the old one gets its colours back first.
  if (pCurrentLink != -1 && linkIndex != pCurrentLink) {
    // The saved colours are empty if the link was entered with hover colouring off; nothing was
    // changed then, so nothing is written back.
    if (!pOriginalVertexColors.empty()) ResetLinkToOriginalColor(pCurrentLink, pOriginalVertexColors);
    pOriginalVertexColors.clear();
    pCurrentLink = -1;
  }
  // Runs in the same frame as the reset above: going from link 0 to link 2 restores 0, sets
  // pCurrentLink to -1, then colours 2. Staying on a link skips both blocks, so the hover colour
  // is not saved as the original.
  if (linkIndex != -1 && linkIndex != pCurrentLink) {
    pCurrentLink = linkIndex;
    if (doesColorChangeOnHover) {
      const Color hover = hoverColor;
      pOriginalVertexColors = SetLinkToColor(linkIndex, [hover](int, int) { return hover; });
    }
  }
}

void OpenHyperlinks::OnClick() {
  RichText* label = pTextMeshPro.get();
  if (!label) return;
  const int linkIndex = label->FindLinkAt(Input::pointerPosition());
  if (linkIndex == -1) return;
  UrlOpener::Open(OutboundLinks::ForLinkId(label->LinkId(linkIndex)));
}

std::vector<TextLabel::CornerColors> OpenHyperlinks::SetLinkToColor(
    int linkIndex, const std::function<Color(int, int)>& colorForLinkAndVert) {
  std::vector<TextLabel::CornerColors> oldVertColors;
  RichText* label = pTextMeshPro.get();
  if (!label) return oldVertColors;
  const TextLink link = label->link(linkIndex);
  for (int i = 0; i < link.characterCount; ++i) {
    const int characterIndex = link.firstCharacter + i;
    TextLabel::CornerColors colors = label->CharVertexColors(characterIndex);
    // Saved before the corners are overwritten, in link order, because the reset reads the entries
    // back by the same index.
    oldVertColors.push_back(colors);
    for (int corner = 0; corner < 4; ++corner) colors[corner] = colorForLinkAndVert(i, corner);
    label->SetCharVertexColors(characterIndex, colors);
  }
  // The label redraws its characters with the new colours on the next drawn frame.
  return oldVertColors;
}

void OpenHyperlinks::ResetLinkToOriginalColor(int linkIndex, const std::vector<TextLabel::CornerColors>& startingColors) {
  RichText* label = pTextMeshPro.get();
  if (!label) return;
  const TextLink link = label->link(linkIndex);
  // The link may have a different length by now; the smaller count keeps the loop within both.
  // With 5 saved and 3 present, 3 are restored.
  const int n = std::min(link.characterCount, static_cast<int>(startingColors.size()));
  for (int i = 0; i < n; ++i) label->SetCharVertexColors(link.firstCharacter + i, startingColors[i]);
}

void OpenHyperlinks::Reflect(Reflector& r) {
  r.Field("doesColorChangeOnHover", doesColorChangeOnHover);
  r.Field("hoverColor", hoverColor);
  r.RunTimeState(pTextMeshPro, pCanvas, pCamera, pCurrentLink, pOriginalVertexColors);
}

}  // namespace casita
