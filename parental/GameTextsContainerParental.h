// The one holder of the parental texts: loads the "TextsParental" table when created, picks the
// language (the stored "idioma" if there is one, else the device's), and lets the keys 1 to 5
// switch it while playing (1 EN, 2 ES, 3 FR, 4 IT, 5 PT). Published in `Instance`.
#pragma once

#include <string>

#include "common/PrefKeys.h"
#include "parental/LanguageCode.h"
#include "parental/TextsParental.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita::TextsParental {

class GameTextsContainerParental : public Behaviour {
  CASITA_COMPONENT(GameTextsContainerParental)

 public:
  static constexpr const char* kTableResource = "TextsParental";

  static inline Ref<GameTextsContainerParental> Instance;
  TextsParental texts_;
  LanguageCode language_ = LanguageCode::EN;
  static inline const std::string& PP_language = PrefKeys::kLanguage;

  void Awake() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  void LoadTable();
  bool inert_ = false;  // a second container: it does nothing
};

}  // namespace casita::TextsParental
