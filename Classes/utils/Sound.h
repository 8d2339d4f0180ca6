#pragma once

#include <string>

// The player's sound switch as stored now. Screens differ in what a switch
// never set means, so each says so.
bool storedSoundOn(bool whenUnset);
// Plays an effect when the stored sound switch is on.
void playStoredSound(const std::string& path, bool whenUnset);
