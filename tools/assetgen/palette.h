#pragma once

#include "rgb.h"

// The six bubble colours, indexed by colour code - 1; every painter takes them from here
// so bubbles, aiming dots, magic effects and cans agree.
namespace palette {
inline constexpr Rgb kBubble[6] = {Rgb::hex(0xE8333A), Rgb::hex(0xF5C518), Rgb::hex(0x3DBE3A),
                                   Rgb::hex(0x2F7DE1), Rgb::hex(0x9B4BD8), Rgb::hex(0xF2832B)};
inline constexpr Rgb kWhite = Rgb::hex(0xFFFFFF);
inline constexpr Rgb kInk = Rgb::hex(0x3A2410);
inline constexpr Rgb kGold = Rgb::hex(0xFFC928);
inline constexpr Rgb kWood = Rgb::hex(0x9A5B2E);
inline constexpr Rgb kPanel = Rgb::hex(0xFFF1D6);
inline constexpr Rgb kGrass = Rgb::hex(0x62C246);

// Dragon schemes: 0 blue, 1 green, 2 pink.
struct DragonScheme {
    Rgb body;
    Rgb belly;
    Rgb wing;
    Rgb horn;
};
inline constexpr DragonScheme kDragon[3] = {
    {Rgb::hex(0x3C8CE8), Rgb::hex(0xBFE3FF), Rgb::hex(0x8FD0FF), Rgb::hex(0xFFE08A)},
    {Rgb::hex(0x42B848), Rgb::hex(0xD8F7B0), Rgb::hex(0xA6E67C), Rgb::hex(0xFFD36B)},
    {Rgb::hex(0xF06CAE), Rgb::hex(0xFFE0EF), Rgb::hex(0xFFB0D8), Rgb::hex(0xFFF1A0)},
};
}  // namespace palette
