#pragma once

#include <functional>

#include "engine/core/actions.h"

// Runs fn once, seconds from when the returned action starts.
engine::Sequence* later(float seconds, std::function<void()> fn);
