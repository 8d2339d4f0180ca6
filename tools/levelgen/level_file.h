#pragma once

#include "level_record.h"
#include "rules/level_file.h"

// One reader and writer of the level file for the generator and the desktop editor.
namespace levelgen {
using rules::LevelFile;
}  // namespace levelgen
