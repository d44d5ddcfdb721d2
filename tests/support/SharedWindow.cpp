// The drawing tests' shared window and pixel comparison.
#include "support/SharedWindow.h"

#include <cstdlib>
#include <memory>

#include "platform/render/Camera.h"

namespace casita::test {
namespace {

// Null means no window is open: SharedWindow() fills the slot, while CloseSharedWindow() and the
// environment's TearDown() empty it.
std::unique_ptr<Window>& Slot() {
  static std::unique_ptr<Window> w;
  return w;
}

class WindowEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { Slot().reset(); }
};

}  // namespace

Window& SharedWindow() {
  // The static registers the environment once per process, however often the window is closed and
  // reopened. GoogleTest owns it from then on, so nothing here deletes it.
  static ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);
  (void)environment;
  auto& w = Slot();
  if (!w) w = Window::Create({.width = Screen::kReferenceWidth, .height = Screen::kReferenceHeight, .headless = true});
  return *w;
}

void CloseSharedWindow() { Slot().reset(); }

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult PixelsNear(const Rgb& a, const Rgb& e, int tolerance) {
  // The limit is inclusive: with tolerance 2, a channel of 100 matches 102 but not 103.
  if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << a << ", expected " << e;
}

}  // namespace casita::test
