#pragma once

// The player's sound and music switches over one level: read from the store as
// the level starts, switched in place by the pause popup.
class FrameSound {
public:
    // Reads both switches; the level's music loops while music is on.
    void start();
    void playEffect(const char* path) const;
    // A result screen's music, played once while music is on.
    void playMusicOnce(const char* path) const;
    bool isSoundOn() const { return m_soundOn; }

    // For the pause popup, which switches them.
    bool* soundSwitch() { return &m_soundOn; }
    bool* musicSwitch() { return &m_musicOn; }

private:
    bool m_soundOn = true;
    bool m_musicOn = true;
};
