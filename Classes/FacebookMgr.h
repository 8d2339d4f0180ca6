#pragma once

#include <deque>
#include <string>
#include <vector>

#include "FB_USERINFO.h"
#include "Subject.h"
#include "engine/core/object.h"

namespace engine {
struct HttpResponse;
}

// The game's side of the social plug-in: logs in and out, keeps the player's
// profile and friend list from the plug-in's answers, fetches the friends'
// pictures into the writable directory and passes every event on.
class FacebookMgr : public Subject, public engine::Object {
public:
    // Events of the plug-in; each login or post answers with the code it was asked with.
    enum Event {
        Event_Login = 0,
        Event_LoginToShare = 1,
        Event_Logout = 2,
        Event_PostStatus = 5,
        Event_Profile = 7,
        Event_Friends = 8,
        Event_Pictures = 9,  // raised here: pictures asked for, or one stored
    };

    // Stored settings, string: the picture service as "https://HOST[:PORT]",
    // the certificates (PEM file) it is verified against, empty for the
    // system's, and the link a share points to.
    static constexpr const char* kPictureServiceKey = "fb_picture_service";
    static constexpr const char* kPictureCaFileKey = "fb_picture_ca_file";
    static constexpr const char* kPageLinkKey = "fb_page_link";
    static constexpr const char* kDefaultPictureService = "https://graph.social.example";
    static constexpr const char* kDefaultPageLink = "https://dragonrescue.example/";

    static FacebookMgr* GetInstance();

    void Login();
    void Logout();
    bool IsLogin();
    // param is null when the plug-in sent none.
    void OnGetResponse(int event, const char* param);
    void ShareScreenShot();

    const FB_USERINFO& myself() const { return m_myself; }
    const std::vector<FB_USERINFO>& friends() const { return m_friends; }

private:
    FacebookMgr() = default;

    void ProcessJsonResponse(int event, const char* text);
    void DownloadImage();
    // Asks for waiting pictures while fewer than the limit are under way.
    void StartDownloads();
    void OnDownloadCallback(const engine::HttpResponse& response);

    struct PictureRequest {
        std::string fileName;
        std::string address;
        std::string caFile;
    };

    std::string m_shareImage;
    std::deque<PictureRequest> m_waitingPictures;
    int m_picturesInFlight = 0;
    std::vector<FB_USERINFO> m_friends;
    FB_USERINFO m_myself;
};
