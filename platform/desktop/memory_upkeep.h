#pragma once

namespace desktop {

// Before any thread starts: one heap for all of them, and blocks the size of
// a picture mapped apart. Pictures are decoded on a worker thread; in a heap
// of its own, what it frees stays mapped, out of reach of the trim below. A
// picture's pixels freed inside the heap stay resident until a trim, so that
// a popup's atlases decoded in a level would keep their decoding buffers
// through it; mapped apart, they go back the moment they are freed.
void setUpHeap();

// Gives back what a finished screen held: the pictures no other screen holds,
// and the heap's free pages. The window calls it after each scene ends.
void releaseUnusedPictures();

}  // namespace desktop
