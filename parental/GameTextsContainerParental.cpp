// Loading the texts table, choosing the language, and the language keys.
#include "parental/GameTextsContainerParental.h"

#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::TextsParental {

CASITA_REGISTER_COMPONENT(GameTextsContainerParental);

void GameTextsContainerParental::Awake() {
  if (Instance && Instance.get() != this) {
    inert_ = true;
    return;
  }
  Instance = this;
  LoadTable();
  const std::string stored = PlayerPrefs::GetString(PP_language, LanguageCodeName(TextsParental::GetSystemLanguage()));
  language_ = ParseLanguageCode(stored).value_or(LanguageCode::EN);
}

void GameTextsContainerParental::LoadTable() {
  const std::optional<std::string> csv = Resources::LoadText(kTableResource);
  if (!csv) {
    Log::Write("texts: no TextsParental table; labels show their codes");
    texts_ = TextsParental();
    return;
  }
  texts_ = TextsParental(*csv);
  if (!texts_.usable())
    Log::Write("texts: the TextsParental table breaks the format (" + std::to_string(texts_.problems().size()) +
               " problems, first: " + texts_.problems().front() + "); labels show their codes");
}

void GameTextsContainerParental::Update() {
  if (inert_) return;
  // Tested in this order, so the last key pressed in a frame wins; 4 and 5 are not the enum's order.
  if (Input::GetKeyDown(KeyCode::Alpha1)) language_ = LanguageCode::EN;
  if (Input::GetKeyDown(KeyCode::Alpha2)) language_ = LanguageCode::ES;
  if (Input::GetKeyDown(KeyCode::Alpha3)) language_ = LanguageCode::FR;
  if (Input::GetKeyDown(KeyCode::Alpha4)) language_ = LanguageCode::IT;
  if (Input::GetKeyDown(KeyCode::Alpha5)) language_ = LanguageCode::PT;
}

void GameTextsContainerParental::Reflect(Reflector& r) {
  r.Field("language_", language_);
  r.RunTimeState(texts_, inert_);  // the table is read from its resource on Awake
}

}  // namespace casita::TextsParental
