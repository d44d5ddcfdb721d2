// Puts the text of one code, in the container's language, on the text label of its object (a
// plain UI text, a rich UI text or a world text, the first found in that order), and follows the
// language when it changes. An empty code shows "Missing".
#pragma once

#include <string>

#include "parental/LanguageCode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita {
class Text;
class RichText;
class WorldText;
}  // namespace casita

namespace casita::TextsParental {

class SetTextParental : public Behaviour {
  CASITA_COMPONENT(SetTextParental)

 public:
  static constexpr const char* kMissing = "Missing";

  std::string textCode;

  const std::string& GetRawText() const { return text_; }
  // Shows `text` on the label: the plain UI text if there is one, else the rich UI text, else
  // the world text.
  void ApplyText(const std::string& text);
  // Resolves the code in the container's current language and shows it.
  void CheckAndChangeText();

  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  bool textChanged = false;
  Ref<Text> textComponent;
  Ref<RichText> richTextComponent;
  Ref<WorldText> worldTextComponent;
  std::string text_;
  LanguageCode language_ = LanguageCode::EN;
};

}  // namespace casita::TextsParental
