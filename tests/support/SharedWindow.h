// One hidden 1920x1080 window (SDL's offscreen driver) shared by the drawing tests of a program,
// closed after the last test while SDL is still up; and comparing pixels read back from frames.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/window/Window.h"

namespace casita::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// Opened by the first caller; the next caller after CloseSharedWindow() opens a new one.
Window& SharedWindow();
void CloseSharedWindow();

// Each channel within `tolerance` steps of 8-bit rounding and filtering.
::testing::AssertionResult PixelsNear(const Rgb& actual, const Rgb& expected, int tolerance);

}  // namespace casita::test
