#pragma once

#include "engine/core/weak_callback.h"

// The popups' atlases, held only while a popup is open: the first holder
// loads them (at once, unless a load ahead has them ready) and the last one
// to go lets them go, so that their pixels are not kept through play.
// Every popup holds one for its life, from before it builds its pictures.
class PopupPictures {
public:
    PopupPictures();
    ~PopupPictures();
    PopupPictures(const PopupPictures&) = delete;
    PopupPictures& operator=(const PopupPictures&) = delete;

    // Loads them in the background when no popup holds them, so that the
    // next one to open finds them ready (say, as a level ends).
    static void loadAhead();
    // Calls `then` once they are loaded: at once when they are, else when a
    // load ahead (started now if none runs) has landed, so that a popup opened
    // then builds without waiting for its pictures.
    static void whenLoaded(engine::WeakCallback<> then);
    // Whether their frames are in the sprite-frame cache now.
    static bool loaded();
};
