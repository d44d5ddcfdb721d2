// The game's icon for the desktop: the same drawing as the window's icon (UI/AppIcon), written
// as the hicolor theme wants it, DIR/hicolor/NxN/apps/NAME.png and .../scalable/apps/NAME.svg.
#pragma once

#include <array>
#include <string>

namespace casita::art {

// The sizes, in pixels, written for the menus, docks and software centres of the desktops.
inline constexpr std::array<int, 5> kIconSizes = {48, 64, 128, 256, 512};

// 0 when every file was written; each failure is a line on stderr.
int WriteIcons(const std::string& dir, const std::string& name);

}  // namespace casita::art
