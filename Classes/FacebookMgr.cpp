#include "FacebookMgr.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "FacebookInterface.h"
#include "PictureLimits.h"
#include "engine/core/json_reader.h"
#include "engine/net/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"

namespace {

// "%lld" of a text id; a missing, non-text or out-of-range id is 0.
long long readId(const rapidjson::Value& user) {
    if (!user.IsObject()) return 0;
    auto id = user.FindMember("id");
    if (id == user.MemberEnd() || !id->value.IsString()) return 0;
    errno = 0;
    long long value = std::strtoll(id->value.GetString(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

std::string readName(const rapidjson::Value& user) {
    if (!user.IsObject()) return {};
    auto name = user.FindMember("name");
    return name != user.MemberEnd() && name->value.IsString() ? name->value.GetString() : std::string();
}

FB_USERINFO readUser(const rapidjson::Value& user) { return {readId(user), readName(user)}; }

// The document of an answer; an absent or unreadable one reads as {}.
rapidjson::Document parseAnswer(const char* text) {
    rapidjson::Document doc;
    std::optional<std::string> error = text ? engine::parseJson(doc, text) : std::nullopt;
    if (error) engine::log("FacebookMgr::ProcessJsonResponse unreadable answer: %s", error->c_str());
    if (!text || error) doc.SetObject();
    return doc;
}

// The friends are "data" and every member after it, in the answer's order. A
// "data" that is an array is the whole list, one friend an element; what
// follows it then (paging and the like) is no friend.
std::vector<FB_USERINFO> readFriends(const rapidjson::Document& doc) {
    std::vector<FB_USERINFO> friends;
    if (!doc.IsObject()) return friends;
    auto member = doc.FindMember("data");
    if (member != doc.MemberEnd() && member->value.IsArray()) {
        for (const rapidjson::Value& user : member->value.GetArray()) friends.push_back(readUser(user));
        return friends;
    }
    for (; member != doc.MemberEnd(); ++member) friends.push_back(readUser(member->value));
    return friends;
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "https://HOST" or "https://HOST:PORT", HOST of letters, digits, dots and
// dashes: nothing that could change the path, add a user or point elsewhere.
bool isAcceptedService(const std::string& service) {
    static const std::string https = "https://";
    if (!service.starts_with(https)) return false;
    std::string authority = service.substr(https.size());
    auto colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    if (host.empty() ||
        host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
            std::string::npos)
        return false;
    return colon == std::string::npos || isDigits(authority.substr(colon + 1));
}

// The configured picture service, or "" (logged) when it is not one we
// download from.
std::string pictureService() {
    std::string service = engine::SettingsStore::instance().getString(FacebookMgr::kPictureServiceKey,
                                                                      FacebookMgr::kDefaultPictureService);
    if (isAcceptedService(service)) return service;
    engine::log("FacebookMgr: picture service [%s] refused: https://HOST[:PORT] only", service.c_str());
    return {};
}

// "%lld.jpg": only the integer id ever names a file.
std::string pictureFileName(long long id) {
    char name[32];
    std::snprintf(name, sizeof name, "%lld.jpg", id);
    return name;
}

// A tag is the file name its request was made with; anything else could name a
// place outside the writable directory.
bool isPictureFileName(const std::string& tag) {
    long long id = 0;
    char rest = 0;
    return std::sscanf(tag.c_str(), "%lld.jp%c", &id, &rest) == 2 && rest == 'g' &&
           pictureFileName(id) == tag;
}

std::string picturePath(long long id) {
    char path[64];
    std::snprintf(path, sizeof path, "/%lld/picture?type=square", id);
    return path;
}

// Writes beside the final name first, so a failed write never leaves a
// truncated picture that would count as downloaded. The handle is for the log.
bool writePicture(const std::string& path, const std::vector<uint8_t>& body, int& handle) {
    std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return false;
    handle = fileno(file);
    bool written = std::fwrite(body.data(), 1, body.size(), file) == body.size();
    written = std::fclose(file) == 0 && written;
    std::error_code ec;
    if (written) std::filesystem::rename(partial, path, ec);
    if (!written || ec) std::filesystem::remove(partial, ec);
    return written && !ec;
}

}  // namespace

FacebookMgr* FacebookMgr::GetInstance() {
    // Keeps its creation reference: it lives for the rest of the run.
    static FacebookMgr* const instance = new FacebookMgr();
    return instance;
}

void FacebookMgr::Login() {
    FacebookInterface::login(Event_Login, nullptr);
    engine::log("FacebookMgr::Login");
}

void FacebookMgr::Logout() {
    FacebookInterface::logout();
    engine::log("FacebookMgr::Logout");
}

bool FacebookMgr::IsLogin() { return FacebookInterface::isLogin(); }

void FacebookMgr::OnGetResponse(int event, const char* param) {
    engine::log("FacebookMgr::OnGetResponse %d [%s]", event, param ? param : "NULL");
    if (event == Event_LoginToShare) {
        if (IsLogin()) ShareScreenShot();
    } else if (event == Event_Profile || event == Event_Friends) {
        ProcessJsonResponse(event, param);
    }
    NotifyObserver(event, param);
}

void FacebookMgr::ShareScreenShot() {
    engine::log("FacebookMgr::ShareScreenShot %s", m_shareImage.c_str());
    std::string link = engine::SettingsStore::instance().getString(kPageLinkKey, kDefaultPageLink);
    FacebookInterface::postStatus("Name", "Caption", "Desc", link.c_str(), m_shareImage.c_str());
}

void FacebookMgr::ProcessJsonResponse(int event, const char* text) {
    engine::log("FacebookMgr::ProcessJsonResponse %d [%s]", event, text ? text : "NULL");
    if (event == Event_Profile) {
        m_myself = readUser(parseAnswer(text));
        return;
    }
    m_friends = readFriends(parseAnswer(text));
    DownloadImage();
}

// A new list replaces what the last one still waited for; what is under way ends as it would.
void FacebookMgr::DownloadImage() {
    engine::log("FacebookMgr::DownloadImage FriendSize: %d", static_cast<int>(m_friends.size()));
    m_waitingPictures.clear();
    std::string dir = engine::FileUtils::instance().writablePath();
    std::string service = pictureService();
    std::string caFile = engine::SettingsStore::instance().getString(kPictureCaFileKey, "");
    if (m_friends.size() > PictureLimits::kMostPictures)
        engine::log("FacebookMgr::DownloadImage pictures of the first %zu friends only",
                    PictureLimits::kMostPictures);
    const std::size_t shown = std::min(m_friends.size(), PictureLimits::kMostPictures);
    for (std::size_t i = 0; i < shown; ++i) {
        const long long id = m_friends[i].id;
        std::string fileName = pictureFileName(id);
        engine::log("FacebookMgr::DownloadImage try file: [%s]", fileName.c_str());
        if (std::filesystem::exists(dir + fileName)) continue;
        if (service.empty()) continue;
        m_waitingPictures.push_back({fileName, service + picturePath(id), caFile});
    }
    StartDownloads();
    NotifyObserver(Event_Pictures, nullptr);
}

void FacebookMgr::StartDownloads() {
    while (m_picturesInFlight < PictureLimits::kMostInFlight && !m_waitingPictures.empty()) {
        PictureRequest picture = std::move(m_waitingPictures.front());
        m_waitingPictures.pop_front();
        engine::log("FacebookMgr::DownloadImage download file: [%s] from [%s]", picture.fileName.c_str(),
                    picture.address.c_str());
        ++m_picturesInFlight;
        engine::HttpRequest request{picture.address, picture.fileName,
                                    [this](const engine::HttpResponse& response) {
                                        --m_picturesInFlight;
                                        OnDownloadCallback(response);
                                        StartDownloads();
                                    },
                                    picture.caFile, true};
        request.mostBodyBytes = PictureLimits::kMostBytes;
        engine::HttpClient::instance().get(request);
    }
}

void FacebookMgr::OnDownloadCallback(const engine::HttpResponse& response) {
    if (!response.succeeded) {
        engine::log("FacebookMgr::OnDownloadCallback Failed [%s]", response.errorText.c_str());
        return;
    }
    if (!isPictureFileName(response.tag)) {
        engine::log("FacebookMgr::OnDownloadCallback not a picture name [%s], dropped", response.tag.c_str());
        return;
    }
    if (std::optional<std::string> why = PictureLimits::refusal(response.body.data(), response.body.size())) {
        engine::log("FacebookMgr::OnDownloadCallback [%s] is not a picture (%s), dropped",
                    response.tag.c_str(), why->c_str());
        return;
    }
    std::string path = engine::FileUtils::instance().writablePath() + response.tag;
    int handle = -1;
    if (!writePicture(path, response.body, handle)) {
        engine::log("FacebookMgr::OnDownloadCallback cannot write [%s]", path.c_str());
        return;
    }
    std::error_code ec;
    auto onDisk = std::filesystem::file_size(path, ec);
    engine::log("FacebookMgr::OnDownloadCallback %x [%s] Size %d %d", static_cast<unsigned>(handle),
                path.c_str(), static_cast<int>(response.body.size()), ec ? -1 : static_cast<int>(onDisk));
    NotifyObserver(Event_Pictures, nullptr);
}
