#pragma once

#include "level_record.h"
#include "rules/level_checker.h"

// The file rules are shared with the desktop editor, which saves only what they accept.
namespace levelgen {
using rules::LevelChecker;
}  // namespace levelgen
