#pragma once

namespace desktop {

class Driver;
class HostMessenger;

// scene, store, host, audio and log.
void addStandardDumps(Driver& driver, const HostMessenger& host);

}  // namespace desktop
