#pragma once

#include "rules/level_record.h"

// The level records and their number reading live with the game's rules.
namespace levelgen {
using rules::Attribute;
using rules::decimalNumber;
using rules::findLevel;
using rules::kAttributeNames;
using rules::kBallsAttribute;
using rules::kIdAttribute;
using rules::kMaxRows;
using rules::kRatioAttribute;
using rules::kRowLength;
using rules::levelNumber;
using rules::LevelRecord;
using rules::wholeNumber;
}  // namespace levelgen
