#pragma once

namespace desktop {

class Driver;
class HostMessenger;

// scene, store, audio, log and board: what the game holds.
void addGameDumps(Driver& driver);
// Those and host: the messages the desktop host received.
void addStandardDumps(Driver& driver, const HostMessenger& host);

}  // namespace desktop
