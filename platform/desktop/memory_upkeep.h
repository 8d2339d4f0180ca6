#pragma once

namespace desktop {

// Before any thread starts: one heap for all of them. Pictures are decoded on
// a worker thread; in a heap of its own, what it frees stays mapped, out of
// reach of the trim below.
void shareOneHeap();

// Gives back what a finished screen held: the pictures no other screen holds,
// and the heap's free pages. The window calls it after each scene ends.
void releaseUnusedPictures();

}  // namespace desktop
