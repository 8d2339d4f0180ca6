#pragma once

#include <filesystem>
#include <string>

#include "FacebookInterface.h"
#include "FacebookMgr.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/param_reader.h"
#include "fuzz/temp_dir.h"

// Where the social fuzz programs run: the writable directory is "pictures/" in a
// folder of their own, the store lies beside it, the plug-in host answers every
// call and has a session, and a reader hears every event.
class SocialSandbox {
public:
    SocialSandbox() : root_("social-fuzz") {
        std::filesystem::create_directories(pictures());
        engine::LogSink::instance().setEcho(false);
        engine::FileUtils::instance().setWritablePath(pictures());
        engine::SettingsStore::instance().open(root_.path() + "settings.db");
        engine::HostHelper& host = engine::HostHelper::instance();
        const char* plugin = FacebookInterface::FBJavaClassName;
        host.registerStaticMethod(plugin, "login", "(ILjava/lang/String;)V", [](const auto&) {});
        host.registerStaticMethod(plugin, "logout", "(I)V", [](const auto&) {});
        host.registerStaticMethod(
            plugin, "postStatus",
            "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            [](const auto&) {});
        host.registerStaticBoolMethod(plugin, "isLogin", "()Z", [](const auto&) { return true; });
        FacebookMgr::GetInstance()->AddObserver(&reader_);
    }
    SocialSandbox(const SocialSandbox&) = delete;
    SocialSandbox& operator=(const SocialSandbox&) = delete;

    // The folder everything of the run stays in; ends with '/'.
    const std::string& root() const { return root_.path(); }
    // The writable directory; ends with '/'.
    std::string pictures() const { return root_.path() + "pictures/"; }

    // Forgets the pictures of the last input, and the friends and profile it left.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(pictures(), ec))
            std::filesystem::remove_all(entry.path(), ec);
        FacebookMgr* social = FacebookMgr::GetInstance();
        social->OnGetResponse(FacebookMgr::Event_Profile, "{}");
        social->OnGetResponse(FacebookMgr::Event_Friends, "{}");
        engine::LogSink::instance().clear();
    }

private:
    TempDir root_;
    ParamReader reader_;
};
