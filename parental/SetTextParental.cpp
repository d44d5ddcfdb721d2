// A label's text from the parental table: resolved before its first frame and again whenever
// the container's language differs from the one it last showed.
#include "parental/SetTextParental.h"

#include "parental/GameTextsContainerParental.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

namespace casita::TextsParental {

CASITA_REGISTER_COMPONENT(SetTextParental);

void SetTextParental::Start() {
  textComponent = GetComponent<Text>();
  richTextComponent = GetComponent<RichText>();
  worldTextComponent = GetComponent<WorldText>();
  ApplyText("");
  if (!textCode.empty()) {
    CheckAndChangeText();
  } else {
    ApplyText(kMissing);
    textChanged = true;
  }
}

void SetTextParental::Update() {
  const GameTextsContainerParental* container = GameTextsContainerParental::Instance.get();
  if (!textChanged || (container && container->language_ != language_)) CheckAndChangeText();
}

void SetTextParental::CheckAndChangeText() {
  const GameTextsContainerParental* container = GameTextsContainerParental::Instance.get();
  if (!container) return;
  Log::Write(textCode);
  language_ = container->language_;
  text_ = container->texts_.GetText(language_, textCode);
  // The table writes "<br>" for a line break; the label gets the break itself.
  ApplyText(TextsParental::FormatText(text_));
  textChanged = true;
}

void SetTextParental::ApplyText(const std::string& text) {
  if (Text* t = textComponent.get()) {
    t->text = text;
  } else if (RichText* r = richTextComponent.get()) {
    r->text = text;
  } else if (WorldText* w = worldTextComponent.get()) {
    w->text = text;
  }
}

void SetTextParental::Reflect(Reflector& r) {
  r.Field("textCode", textCode);
  r.RunTimeState(textChanged, textComponent, richTextComponent, worldTextComponent, text_, language_);
  r.Method("CheckAndChangeText", &SetTextParental::CheckAndChangeText);
}

}  // namespace casita::TextsParental
