// Fixture for the parental suites: a TestWorld with a canvas, a texts table of the test's own
// when it wants one, the device's date and language pinned, and outbound addresses recorded
// instead of opened.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "parental/GameTextsContainerParental.h"
#include "parental/SetTextParental.h"
#include "platform/assets/Resources.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "support/TestWorld.h"

namespace casita::test {

class ParentalWorld : public TestWorld {
 protected:
  ParentalWorld() : savedRoots_(Resources::Roots()) {
    UrlOpener::RecordInto(&opened);
    DeviceInfo::languageOverride = "English";
    DeviceInfo::dateOverride = LocalDate{2025, 6, 15};
    canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~ParentalWorld() override {
    world.reset();
    UrlOpener::RecordInto(nullptr);
    DeviceInfo::ClearOverrides();
    Resources::SetRoots(savedRoots_);
    Resources::ClearCache();
    if (!tableDir_.empty()) std::filesystem::remove_all(tableDir_);
  }

  // Makes `csv` the only texts table the game can find (nullptr: no table at all).
  void UseTable(const char* csv) {
    tableDir_ = (std::filesystem::temp_directory_path() / ("casita-texts-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(tableDir_);
    std::filesystem::create_directories(tableDir_ + "/texts");
    if (csv) std::ofstream(tableDir_ + "/texts/TextsParental.csv", std::ios::binary) << csv;
    Resources::SetRoots({tableDir_});
    Resources::ClearCache();
  }

  TextsParental::GameTextsContainerParental* MakeContainer(const std::string& name = "Texts") {
    return Make(name)->AddComponent<TextsParental::GameTextsContainerParental>();
  }

  // A label of type T on the canvas, with a SetTextParental for `code`.
  template <class T>
  T* MakeLabel(const std::string& code, const std::string& name = "Label") {
    GameObject* go = world->CreateObject(name, &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {1200, 200};
    T* label = go->AddComponent<T>();
    Add<TextsParental::SetTextParental>(go, [&](TextsParental::SetTextParental& s) { s.textCode = code; });
    return label;
  }

  std::vector<std::string> opened;
  GameObject* canvas = nullptr;

 private:
  std::vector<std::string> savedRoots_;
  std::string tableDir_;
};

}  // namespace casita::test
