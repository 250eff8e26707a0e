#pragma once
// The colours the screens' pictures share: cream text, gold, wood, outlines.
#include "platform/sdl/image.h"

namespace art {

constexpr platform::sdl::Rgba kCream = platform::sdl::RgbaHex(0xFFF7E0);
constexpr platform::sdl::Rgba kGoldLight = platform::sdl::RgbaHex(0xFFE58A);
constexpr platform::sdl::Rgba kGoldDark = platform::sdl::RgbaHex(0xD08A1E);
constexpr platform::sdl::Rgba kWoodTop = platform::sdl::RgbaHex(0xB8793A);
constexpr platform::sdl::Rgba kWoodBottom = platform::sdl::RgbaHex(0x7A4520);
constexpr platform::sdl::Rgba kOutline = platform::sdl::RgbaHex(0x2A1606);

}  // namespace art
