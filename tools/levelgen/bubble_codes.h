/*
 * Maps level file characters to cell codes and back by a fixed offset, and sorts codes into
 * colours and magic bubbles. The conversions check no range.
 */
#pragma once

namespace levelgen {

// A level file character c stands for the code c - '0'.
inline constexpr char kFirstCharacter = '0';
inline constexpr char kLastCharacter = 'k';

inline constexpr int kEmpty = 0;
inline constexpr int kFirstColour = 1;
inline constexpr int kLastColour = 6;
inline constexpr int kGlass = 49;
inline constexpr int kDragon = 50;
inline constexpr int kStone = 52;
inline constexpr int kEgg = 53;
inline constexpr int kFirstMagic = 54;
inline constexpr int kLastMagic = 59;
// Lies beyond kLastCharacter, whose code is 59.
inline constexpr int kColourBall = 61;

inline constexpr int codeOf(char c) { return c - kFirstCharacter; }
inline constexpr char characterOf(int code) { return static_cast<char>(kFirstCharacter + code); }
inline constexpr bool isColour(int code) { return code >= kFirstColour && code <= kLastColour; }
inline constexpr bool isMagic(int code) { return code >= kFirstMagic && code <= kLastMagic; }
// Expects a colour from 1 to 6: colour 3 gives 54 + 3 - 1 = 56.
inline constexpr int magicOf(int colour) { return kFirstMagic + colour - 1; }

}  // namespace levelgen
