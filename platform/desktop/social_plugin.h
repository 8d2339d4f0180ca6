#pragma once

#include <string>

namespace desktop {

// The desktop stand-in for the host's social plug-in: the static methods the
// game calls on the plug-in class, a session flag, and the plug-in's events,
// delivered a frame later on the game thread. A login answers with its own
// event, then the player's profile (event 7) and the friend list (event 8).
class FacebookPlugin {
public:
    static constexpr const char* kClassName = "org/Plugin/Facebook/FacebookPlugin";

    // Answers with a small player who has two friends.
    FacebookPlugin();
    // The profile and friends of a file {"profile": {...}, "friends": {...}}
    // instead; an empty path keeps the sample. False with a reason.
    bool loadFixture(const std::string& path, std::string& error);
    FacebookPlugin(const FacebookPlugin&) = delete;
    FacebookPlugin& operator=(const FacebookPlugin&) = delete;

    // A host without the social service (the browser's without a given profile):
    // every login and post is answered "unavailable" and no session starts.
    void setUnavailable() { unavailable_ = true; }

    // Registers the methods; this object must outlive every call to them.
    void install();

private:
    void login(const std::string& code);
    void logout(const std::string& code);
    void postStatus(const std::string& code);
    // -1 (logged) for a request code that is not a number.
    static int requestCode(const std::string& text);
    static void answerLater(int event, std::string param);

    // The texts of events 7 and 8.
    std::string profile_;
    std::string friends_;
    bool session_ = false;
    bool unavailable_ = false;
};

}  // namespace desktop
