#pragma once

// The calls into the host's social plug-in. Each does nothing when the host
// has no such method.
class FacebookInterface {
public:
    static constexpr const char* FBJavaClassName = "org/Plugin/Facebook/FacebookPlugin";

    // The answer comes back as event `code`. A null text reaches the host as a null string.
    static void login(int code, const char* text);
    static void logout();
    // False when the host cannot say.
    static bool isLogin();
    static void postStatus(const char* name, const char* caption, const char* description, const char* link,
                           const char* picture);

    static constexpr int kLogoutCode = 2;
    static constexpr int kPostStatusCode = 5;
};
