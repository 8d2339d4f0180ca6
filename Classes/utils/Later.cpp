/*
 * Chains a delay and a callback that takes over fn into one sequence.
 */
#include "utils/Later.h"

#include <utility>

engine::Sequence* later(float seconds, std::function<void()> fn) {
    return engine::Sequence::create(
        {engine::Delay::create(seconds), engine::Callback::create(std::move(fn))});
}
