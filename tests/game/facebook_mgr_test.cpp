/*
 * Hands FacebookMgr the answers to login, profile and friends requests and checks what it keeps,
 * logs, stores and passes on. An answer goes in through OnGetResponse as an event number and a
 * text: 7 fills the profile, 8 the friends, and 9 comes out to observers when pictures are asked
 * for or stored. Downloads run as jobs against a local server, so a test that expects their
 * outcome calls settle() first. The manager is not owned by the fixture, so the tests clear or
 * overwrite what an earlier case left in it and in the recorders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FacebookMgr.h"
#include "Observer.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "plugin_recorder.h"
#include "temp_store.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/engine/net/test_certificate.h"
#include "tests/support/engine_test.h"

namespace {

// Every event as "event param", "NULL" for an absent param.
class EventRecorder : public Observer {
public:
    // The text is copied at once, so a recorded event stays valid after the caller's param is
    // gone.
    void OnNotify(int event, const char* param) override {
        events.push_back(std::to_string(event) + " " + (param ? param : "NULL"));
    }
    std::vector<std::string> events;
};

bool logged(const std::string& line) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l == line) return true;
    return false;
}

// Matches a piece of a line where logged() wants the whole line. This suits checks that something
// was not logged, since the rest of the line need not be known.
bool loggedPart(const std::string& part) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class FacebookMgrTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pictures are written under the writable path, so pointing it at the temporary store lets
        // picture() find them and keeps tests apart.
        engine::FileUtils::instance().setWritablePath(store.dir());
        mgr->AddObserver(&observer);
    }
    void TearDown() override {
        // The manager holds a pointer to a member of this fixture and lives on after it, so the
        // observer has to be taken off before it is destroyed.
        mgr->DelObserver(&observer);
        EngineTest::TearDown();
    }
    std::string picture(const std::string& name) const { return store.dir() + "/" + name; }
    void havePicture(const std::string& name) const { std::ofstream(picture(name)) << "old"; }
    static void useService(const std::string& address) {
        engine::SettingsStore::instance().setString(FacebookMgr::kPictureServiceKey, address);
    }
    static void useCaFile(const std::string& path) {
        engine::SettingsStore::instance().setString(FacebookMgr::kPictureCaFileKey, path);
    }
    // Lets the downloads finish and their answers arrive.
    static void settle() {
        auto& director = engine::Director::instance();
        // The order matters: the jobs must be finished before the frame runs, because that frame
        // delivers their answers to the manager.
        director.waitForJobs();
        director.mainLoop(1.0f / 60);
    }

    TempStore store;
    PluginRecorder plugin;
    EventRecorder observer;
    FacebookMgr* mgr = FacebookMgr::GetInstance();
};

// Sharing needs both event 1 and a session. The second and third cases differ in the session
// alone, and only the one with a session posts a status. Unknown numbers such as 42 still reach
// the observer unchanged.
TEST_F(FacebookMgrTest, EventsArePassedOnAndALoginToShareShares) {
    struct Case {
        int event;
        const char* param;
        bool session;
        std::vector<std::string> calls;
        const char* log;
    };
    const Case cases[] = {
        {0, "success", true, {}, "FacebookMgr::OnGetResponse 0 [success]"},
        {1,
         "success",
         true,
         {"postStatus 5,Name,Caption,Desc,https://page.example/,"},
         "FacebookMgr::ShareScreenShot "},
        {1, "success", false, {}, "FacebookMgr::OnGetResponse 1 [success]"},
        {2, nullptr, true, {}, "FacebookMgr::OnGetResponse 2 [NULL]"},
        {5, "success", true, {}, "FacebookMgr::OnGetResponse 5 [success]"},
        {42, "anything", true, {}, "FacebookMgr::OnGetResponse 42 [anything]"},
    };
    // This link comes back as the last filled field of the expected postStatus call, which shows
    // that it is read from the settings.
    engine::SettingsStore::instance().setString(FacebookMgr::kPageLinkKey, "https://page.example/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        plugin.calls.clear();
        observer.events.clear();
        plugin.session = c.session;
        mgr->OnGetResponse(c.event, c.param);
        EXPECT_EQ(plugin.calls, c.calls);
        EXPECT_TRUE(logged(c.log));
        EXPECT_EQ(observer.events,
                  std::vector<std::string>{std::to_string(c.event) + " " + (c.param ? c.param : "NULL")});
    }
}

TEST_F(FacebookMgrTest, TheProfileTakesATextIdOnly) {
    struct Case {
        const char* param;
        // Wide enough for the first case, whose fifteen digits would not fit into 32 bits.
        long long id;
        const char* name;
    };
    const Case cases[] = {
        {R"({"id":"123456789012345","name":"Ada Lovelace"})", 123456789012345, "Ada Lovelace"},
        {R"({"id":123,"name":"Ben"})", 0, "Ben"},
        {R"({"name":7})", 0, ""},
        {R"(["id","1"])", 0, ""},
        {"not json", 0, ""},
        {nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param ? c.param : "NULL");
        // A filled profile goes in first, so the cases that expect 0 and an empty name prove that
        // the old values were wiped. Id and name are judged separately: an unquoted 123 gives id 0
        // but keeps the name Ben.
        mgr->OnGetResponse(7, "{\"id\":\"99\",\"name\":\"before\"}");
        mgr->OnGetResponse(7, c.param);
        EXPECT_EQ(mgr->myself().id, c.id);
        EXPECT_EQ(mgr->myself().name, c.name);
    }
    EXPECT_TRUE(logged("FacebookMgr::ProcessJsonResponse 7 [NULL]"));
}

TEST_F(FacebookMgrTest, FriendsAreDataAndTheMembersAfterIt) {
    struct Case {
        const char* param;
        std::vector<std::pair<long long, std::string>> friends;
    };
    // Nested far deeper than any stack would take in recursion.
    static const std::string kDeep = "{\"data\":" + std::string(300000, '[');
    // Collecting starts at the data member and goes on through the members behind it: 12 under
    // "more" is taken, while 10 under "before" is not. Without data there are no friends, and an
    // entry lacking an id still counts, with id 0.
    const Case cases[] = {
        {R"({"data":{"id":"11","name":"Ada"},"more":{"id":"12","name":"Ben"}})", {{11, "Ada"}, {12, "Ben"}}},
        {R"({"before":{"id":"10"},"data":{"id":"11","name":"Ada"}})", {{11, "Ada"}}},
        {R"({"data":{"name":"No Id"}})", {{0, "No Id"}}},
        {R"({"data":[{"id":"11","name":"Ada"},{"id":"12","name":"Ben"}],"paging":{"next":"x"}})",
         {{11, "Ada"}, {12, "Ben"}}},
        {R"({"data":[]})", {}},
        {R"({"paging":{"id":"11"}})", {}},
        {kDeep.c_str(), {}},
        {nullptr, {}},
    };
    // Already downloaded: nothing is fetched again.
    for (const char* name : {"10.jpg", "11.jpg", "12.jpg", "0.jpg"}) havePicture(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param ? c.param : "NULL");
        // Ids such as 11 appear in several cases, so a line left from an earlier case would
        // satisfy the checks below.
        engine::LogSink::instance().clear();
        observer.events.clear();
        mgr->OnGetResponse(8, c.param);
        std::vector<std::pair<long long, std::string>> friends;
        for (const FB_USERINFO& f : mgr->friends()) friends.emplace_back(f.id, f.name);
        EXPECT_EQ(friends, c.friends);
        for (const auto& f : c.friends)
            EXPECT_TRUE(logged("FacebookMgr::DownloadImage try file: [" + std::to_string(f.first) + ".jpg]"));
        EXPECT_FALSE(loggedPart("download file"));
        // The pictures are asked for before the list itself is passed on.
        EXPECT_EQ(observer.events,
                  (std::vector<std::string>{"9 NULL", std::string("8 ") + (c.param ? c.param : "NULL")}));
    }
}

TEST_F(FacebookMgrTest, PicturesAreStoredUnderTheirIdsOnly) {
    // Declared before the server that gets its address, so it is destroyed after the server.
    engine::TestCertificate certificate(picture("server.pem"));
    ASSERT_TRUE(certificate.ok());
    engine::LoopbackServer server({{"/21/picture?type=square", 200, "picture of 21", ""}}, &certificate);
    ASSERT_TRUE(server.listening());
    useService(server.url(""));
    // The server's own certificate is named as the trusted one, which is what lets the download of
    // 21 succeed.
    useCaFile(certificate.pemPath());
    // Both names look like paths, but the file name is built from the id. The server has a route
    // for 21 only, so 22 is answered with 404 and must leave no file.
    mgr->OnGetResponse(8, R"({"data":{"id":"21","name":"../../evil"},"x":{"id":"22","name":"/etc/passwd"}})");
    // Raised at once, before any picture has arrived.
    EXPECT_EQ(observer.events.front(), "9 NULL");
    EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [21.jpg] from [" +
                       server.url("/21/picture?type=square") + "]"));
    settle();

    std::ifstream stored(picture("21.jpg"));
    std::string body((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, "picture of 21");
    EXPECT_FALSE(std::filesystem::exists(picture("22.jpg")));
    EXPECT_TRUE(logged("FacebookMgr::OnDownloadCallback Failed [HTTP status 404]"));
    std::vector<std::string> pictures;
    // Lists whatever pictures the directory holds, so one stored under an unexpected name would
    // show up too. The extension test leaves out server.pem, which lies in the same place.
    for (const auto& entry : std::filesystem::directory_iterator(store.dir()))
        if (entry.path().extension() == ".jpg") pictures.push_back(entry.path().filename());
    EXPECT_EQ(pictures, std::vector<std::string>{"21.jpg"});
    // One for the request, one for the stored picture; none for the failure.
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "9 NULL"), 2);
}

TEST_F(FacebookMgrTest, OnlyPlainHttpsServicesAreAskedForPictures) {
    // Using https is not enough: a path, a user, a query or a colon without a port is refused as
    // well, and plain http is refused even for the local machine.
    const char* refused[] = {
        "http://192.168.1.5", "http://127.0.0.1:8080", "ftp://127.0.0.1",  "https://host/path",
        "https://user@host",  "https://host:",         "https://host?x=1", "",
        "graph.example"};
    for (const char* service : refused) {
        SCOPED_TRACE(service);
        engine::LogSink::instance().clear();
        useService(service);
        // No picture is stored for 31, so an accepted service would have logged a download; the
        // absence of that line is due to the refusal.
        mgr->OnGetResponse(8, R"({"data":{"id":"31"}})");
        EXPECT_TRUE(logged(std::string("FacebookMgr: picture service [") + service +
                           "] refused: https://HOST[:PORT] only"));
        EXPECT_FALSE(loggedPart("download file"));
    }
}

TEST_F(FacebookMgrTest, AnUnverifiedHttpsPeerGivesNoPicture) {
    engine::TestCertificate certificate(picture("server.pem"));
    engine::TestCertificate stranger(picture("stranger.pem"));
    ASSERT_TRUE(certificate.ok() && stranger.ok());
    engine::LoopbackServer server({{"/41/picture?type=square", 200, "picture of 41", ""}}, &certificate);
    ASSERT_TRUE(server.listening());
    useService(server.url(""));
    // Neither the system's certificates nor another one vouch for the server.
    for (const std::string& caFile : {std::string(), stranger.pemPath()}) {
        SCOPED_TRACE(caFile);
        // Both rounds expect the same lines, so the second must not find those of the first.
        engine::LogSink::instance().clear();
        useCaFile(caFile);
        mgr->OnGetResponse(8, R"({"data":{"id":"41"}})");
        EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [41.jpg] from [" +
                           server.url("/41/picture?type=square") + "]"));
        settle();
        // Only the start of the reason is compared, because what follows depends on why the
        // certificate was rejected.
        EXPECT_TRUE(loggedPart("FacebookMgr::OnDownloadCallback Failed [SSL certificate problem"));
        EXPECT_FALSE(std::filesystem::exists(picture("41.jpg")));
    }
    // The check of the certificate fails during the TLS handshake, before an HTTP request is sent,
    // so the server has answered nothing in either round.
    EXPECT_EQ(server.answered(), 0);
}

}  // namespace
