#pragma once

// Every figure of the human-paced player, in one place. None is measured on
// this game's players; each is a plain estimate from how people handle a
// touch screen, stated with its reasoning so it can be argued with.
namespace human_model {

// Think-and-aim time before each shot, lognormal: human response times are
// skewed right (most shots quick, a few long looks), and a lognormal is the
// usual plain fit for them. Medians in seconds: about 2 s to read the board,
// pick a target and drag the finger there, as casual players pace a shot;
// a wall shot needs its mirror point judged, which costs about a second more.
inline constexpr double kStraightThinkSeconds = 1.9;
inline constexpr double kBankThinkSeconds = 2.9;
// Spread of the log of the time: 0.35 puts nine shots in ten between about
// 0.55 and 1.8 times the median.
inline constexpr double kThinkSpread = 0.35;
// Never faster than a reaction plus a short drag (~0.25 s + ~0.45 s).
inline constexpr double kFastestThinkSeconds = 0.7;
// A first look over a new board before the first shot.
inline constexpr double kFirstLookSeconds = 2.0;
// Reading a guide's hand and tapping its box; a swap tap; a skill or item tap.
inline constexpr double kGuideSeconds = 1.5;
inline constexpr double kTapSeconds = 0.6;

// Aim error, normal, standard deviation in degrees of cannon turn. The finger
// rests about 50 mm above the cannon on a phone about 65 mm wide and lands
// within about 1 mm of where it is meant: atan(1 / 50) is about 1.1 degrees.
// A wall shot aims at an imagined point behind the wall, roughly doubling it.
inline constexpr double kStraightAimError = 1.1;
inline constexpr double kBankAimError = 2.4;

// How sure a person is of what a shot will do: the value of each candidate is
// misjudged by a normal error of this size (in the units of the values below),
// so close choices go either way and clear ones do not.
inline constexpr double kJudgementError = 6;
// A swap is worth it only when the next bubble is plainly better.
inline constexpr double kSwapMargin = 25;

// What a person sees in a shot, in value points.
inline constexpr double kPerPopped = 10;         // a bubble of the group that bursts
inline constexpr double kPerDropped = 14;        // a bubble seen hanging only from that group
inline constexpr double kPerFreedDragon = 1000;  // a dragon hit, burst or dropped
inline constexpr double kPerGlass = 4;           // a glass bubble burst in passing
inline constexpr double kPerSameNeighbour = 4;   // a bubble left beside its own colour
inline constexpr double kTowardsDragon = 30;     // landing beside a dragon's cover, less further off
inline constexpr double kLowerRow = 30;          // a bubble hung below the lowest row
inline constexpr double kPerRowLifted = 40;      // a lowest row emptied: the board is pushed back
// Below this edge of the lowest row (frame units; lost at 450) a person starts
// to worry about the rows, up to this many times as much near the line.
inline constexpr float kCalmEdge = 700;
inline constexpr double kDangerWeight = 3;

}  // namespace human_model
