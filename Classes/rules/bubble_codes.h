#pragma once

// The codes of the board's cells as the level file writes them: character c stands for code c - '0'.
namespace rules {

inline constexpr char kFirstCharacter = '0';
inline constexpr char kLastCharacter = 'k';

inline constexpr int kEmpty = 0;
inline constexpr int kFirstColor = 1;
inline constexpr int kLastColor = 6;
inline constexpr int kColorCount = kLastColor - kFirstColor + 1;
inline constexpr int kGlass = 49;
inline constexpr int kTrappedDragon = 50;
// Trapped dragons come in the companions' types, 1 to 3.
inline constexpr int kDragonTypes = 3;
// Matches nothing, falls when cut off.
inline constexpr int kInert = 51;
inline constexpr int kBlueStone = 52;
inline constexpr int kEgg = 53;
inline constexpr int kFirstMagic = 54;
inline constexpr int kLastMagic = 59;
// A magic bubble's colour is its code less this.
inline constexpr int kMagicColorOffset = kFirstMagic - kFirstColor;
// Only ever fired, never read from a level.
inline constexpr int kFireBomb = 60;
inline constexpr int kColorBall = 61;
inline constexpr int kLightBomb = 62;

// Matched bubbles that burst together, at the least.
inline constexpr int kGroupSize = 3;

inline constexpr int codeOf(char c) { return c - kFirstCharacter; }
inline constexpr char characterOf(int code) { return static_cast<char>(kFirstCharacter + code); }
inline constexpr bool isColor(int code) { return code >= kFirstColor && code <= kLastColor; }
inline constexpr bool isMagic(int code) { return code >= kFirstMagic && code <= kLastMagic; }
inline constexpr int magicOf(int color) { return color + kMagicColorOffset; }
inline constexpr int colorOfMagic(int code) { return code - kMagicColorOffset; }
// What a level file may hold: the codes between the colours and glass have no
// bubble, and the game reads them as empty cells.
inline constexpr bool isLevelCode(int code) {
    return code == kEmpty || isColor(code) || (code >= kGlass && code <= kLastMagic);
}
inline constexpr bool isLevelCharacter(char c) {
    return c >= kFirstCharacter && c <= kLastCharacter && isLevelCode(codeOf(c));
}

}  // namespace rules
