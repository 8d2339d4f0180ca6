#pragma once

#include "platform/desktop/driver.h"

namespace desktop {

// The members of `dump board`: the board of the running scene, or "board":null.
void dumpBoard(JsonWriter& out);

}  // namespace desktop
