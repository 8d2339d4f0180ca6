/*
 * Feeds response events straight into the Facebook manager and checks what comes out:
 * notifications to an observer, calls on a recording plugin, log lines and picture files in a
 * temporary directory. Pictures are fetched by real HTTPS requests to a loopback server with a
 * certificate made for the test. An answer shows only after the jobs have finished and a frame of
 * the main loop has run, so tests settle before they look at files. The manager is a shared
 * instance, which is why the fixture hooks its observer in and out around each test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FacebookMgr.h"
#include "Observer.h"
#include "PictureLimits.h"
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
    // Building a std::string from a null pointer is undefined, hence the check before the join.
    void OnNotify(int event, const char* param) override {
        events.push_back(std::to_string(event) + " " + (param ? param : "NULL"));
    }
    std::vector<std::string> events;
};

// The whole line must match, so text before or after it makes this false; loggedPart is the one
// for fragments.
bool logged(const std::string& line) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l == line) return true;
    return false;
}

bool loggedPart(const std::string& part) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty bytes also
// proves that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes of a w x h picture as a picture service sends them, "png" or "jpg".
std::string encodedPicture(const std::string& dir, const std::string& kind, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xff336699);
    // The scratch file ends in .bin, so a test that lists the .jpg files of the same directory
    // does not count it.
    const std::string path = dir + "/encoded-" + kind + ".bin";
    if (kind == "png")
        IMG_SavePNG(surface, path.c_str());
    else
        IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    return readFile(path);
}

class FacebookMgrTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Sends the manager's downloads into this test's own directory, where picture() looks for
        // them.
        engine::FileUtils::instance().setWritablePath(store.dir());
        mgr->AddObserver(&observer);
    }
    void TearDown() override {
        // The observer is a member of the fixture and dies with it, while the manager lives on;
        // without this the manager would keep a dangling pointer.
        mgr->DelObserver(&observer);
        EngineTest::TearDown();
    }
    std::string picture(const std::string& name) const { return store.dir() + "/" + name; }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Its content is no picture: that the file exists is enough to stop a download.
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
        // The wait comes first because the frame after it delivers the answers. A download started
        // by one of those answers is left for the next call.
        director.waitForJobs();
        director.mainLoop(1.0f / 60);
    }
    // Settles until `lines` log lines hold part; each answer may start another download.
    static bool settleUntilLogged(const std::string& part, int lines) {
        // The cap on rounds turns an answer that never comes into a failed test instead of an
        // endless loop. The loop ends at lines or more, but only the exact number returns true, so
        // surplus answers fail too.
        for (int round = 0; round < 10'000 && countLogged(part) < lines; ++round) settle();
        return countLogged(part) == lines;
    }
    static int countLogged(const std::string& part) {
        const auto& all = engine::LogSink::instance().lines();
        // Counts lines, not occurrences: a line that holds part twice adds one.
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const std::string& l) { return l.find(part) != l.npos; }));
    }
    // A picture service on loopback, trusted through its own certificate.
    void serve(std::vector<engine::LoopbackServer::Reply> replies) {
        certificate = std::make_unique<engine::TestCertificate>(picture("server.pem"));
        ASSERT_TRUE(certificate->ok());
        server = std::make_unique<engine::LoopbackServer>(std::move(replies), certificate.get());
        ASSERT_TRUE(server->listening());
        // The empty path gives the bare address; the manager appends /ID/picture?type=square to
        // it.
        useService(server->url(""));
        useCaFile(certificate->pemPath());
    }

    TempStore store;
    PluginRecorder plugin;
    EventRecorder observer;
    FacebookMgr* mgr = FacebookMgr::GetInstance();
    // Must stay declared before server, which is given a raw pointer to it: members are destroyed
    // in reverse order, so the server goes first.
    std::unique_ptr<engine::TestCertificate> certificate;
    std::unique_ptr<engine::LoopbackServer> server;
};

// Each event reaches the observer unchanged, even 42. Only event 1 with an open session also calls
// the plugin; the same event without a session is just logged and passed on.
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
    // This link comes back in the expected postStatus call, which shows that the share reads it
    // from the settings.
    engine::SettingsStore::instance().setString(FacebookMgr::kPageLinkKey, "https://page.example/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Calls and events are compared as whole lists, so leftovers from the case before would
        // fail this one.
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

// The two members are judged separately: the number 123 as id gives 0 while the name Ben beside it
// is still taken. Input that is no object, no JSON or null gives 0 and an empty name. The first id
// needs more than 32 bits.
TEST_F(FacebookMgrTest, TheProfileTakesATextIdOnly) {
    struct Case {
        const char* param;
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
        // A valid profile is loaded before each case, so a 0 or an empty name proves that the old
        // values were cleared and not merely never set.
        mgr->OnGetResponse(7, "{\"id\":\"99\",\"name\":\"before\"}");
        mgr->OnGetResponse(7, c.param);
        EXPECT_EQ(mgr->myself().id, c.id);
        EXPECT_EQ(mgr->myself().name, c.name);
    }
    EXPECT_TRUE(logged("FacebookMgr::ProcessJsonResponse 7 [NULL]"));
}

// Friends are read from data onwards. In the first case id 12 stands after data and is kept; in
// the second, id 10 stands before it and is left out. Without data there are no friends, and a
// friend without an id is kept with id 0.
TEST_F(FacebookMgrTest, FriendsAreDataAndTheMembersAfterIt) {
    struct Case {
        const char* param;
        std::vector<std::pair<long long, std::string>> friends;
    };
    // Nested far deeper than any stack would take in recursion.
    static const std::string kDeep = "{\"data\":" + std::string(300000, '[');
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
        // Ids 11 and 12 occur in several cases, so without clearing, a line from an earlier case
        // would satisfy the checks below.
        engine::LogSink::instance().clear();
        observer.events.clear();
        mgr->OnGetResponse(8, c.param);
        std::vector<std::pair<long long, std::string>> friends;
        for (const FB_USERINFO& f : mgr->friends()) friends.emplace_back(f.id, f.name);
        EXPECT_EQ(friends, c.friends);
        // The friend without an id is looked up as 0.jpg, which is why that file is among those
        // laid out above.
        for (const auto& f : c.friends)
            EXPECT_TRUE(logged("FacebookMgr::DownloadImage try file: [" + std::to_string(f.first) + ".jpg]"));
        EXPECT_FALSE(loggedPart("download file"));
        // The pictures are asked for before the list itself is passed on.
        EXPECT_EQ(observer.events,
                  (std::vector<std::string>{"9 NULL", std::string("8 ") + (c.param ? c.param : "NULL")}));
    }
}

// Both friends have names shaped like file paths, yet the files are named by id. The server has a
// reply for 21 only, so 22 gets a 404 and leaves no file.
TEST_F(FacebookMgrTest, PicturesAreStoredUnderTheirIdsOnly) {
    const std::string jpeg = encodedPicture(store.dir(), "jpg", 50, 50);
    serve({{"/21/picture?type=square", 200, jpeg, ""}});
    mgr->OnGetResponse(8, R"({"data":{"id":"21","name":"../../evil"},"x":{"id":"22","name":"/etc/passwd"}})");
    // Raised at once, before any picture has arrived.
    EXPECT_EQ(observer.events.front(), "9 NULL");
    EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [21.jpg] from [" +
                       server->url("/21/picture?type=square") + "]"));
    settle();

    EXPECT_EQ(readFile(picture("21.jpg")), jpeg);
    EXPECT_FALSE(std::filesystem::exists(picture("22.jpg")));
    EXPECT_TRUE(logged("FacebookMgr::OnDownloadCallback Failed [HTTP status 404]"));
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(store.dir()))
        if (entry.path().extension() == ".jpg") pictures.push_back(entry.path().filename());
    EXPECT_EQ(pictures, std::vector<std::string>{"21.jpg"});
    // One for the request, one for the stored picture; none for the failure.
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "9 NULL"), 2);
}

// Each address departs from the accepted form in some way: another scheme or none, a path, a user,
// a colon without a port, a query, or no text at all.
TEST_F(FacebookMgrTest, OnlyPlainHttpsServicesAreAskedForPictures) {
    const char* refused[] = {
        "http://192.168.1.5", "http://127.0.0.1:8080", "ftp://127.0.0.1",  "https://host/path",
        "https://user@host",  "https://host:",         "https://host?x=1", "",
        "graph.example"};
    for (const char* service : refused) {
        SCOPED_TRACE(service);
        engine::LogSink::instance().clear();
        useService(service);
        // Picture 31 is not in the store, so the missing download line comes from the refusal and
        // not from a file already there.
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
    // Declared after the certificate it points to, so it is destroyed first.
    engine::LoopbackServer server({{"/41/picture?type=square", 200, "picture of 41", ""}}, &certificate);
    ASSERT_TRUE(server.listening());
    useService(server.url(""));
    // Neither the system's certificates nor another one vouch for the server.
    for (const std::string& caFile : {std::string(), stranger.pemPath()}) {
        SCOPED_TRACE(caFile);
        engine::LogSink::instance().clear();
        useCaFile(caFile);
        mgr->OnGetResponse(8, R"({"data":{"id":"41"}})");
        EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [41.jpg] from [" +
                           server.url("/41/picture?type=square") + "]"));
        settle();
        EXPECT_TRUE(loggedPart("FacebookMgr::OnDownloadCallback Failed [SSL certificate problem"));
        // With no file left behind, the second round has to try the download again instead of
        // finding the picture in the store.
        EXPECT_FALSE(std::filesystem::exists(picture("41.jpg")));
    }
    // Zero after both rounds: the connection fails at the certificate check, before a request is
    // answered.
    EXPECT_EQ(server.answered(), 0);
}

// Each case becomes one friend whose picture request is answered with that case's body. A kept
// body is stored byte for byte under ID.jpg, even when it is a PNG; a dropped one leaves a log
// line and no file.
TEST_F(FacebookMgrTest, OnlyBodiesThatArePicturesWithinTheLimitsAreKept) {
    const std::string png = encodedPicture(store.dir(), "png", 40, 30);
    // One pixel too wide and one pixel high: a sound PNG that only the limit on the sides can
    // refuse.
    const std::string wide = encodedPicture(store.dir(), "png", PictureLimits::kMostSide + 1, 1);
    // A header that promises far more pixels than any memory holds.
    std::string bomb = png.substr(0, 24);
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, high byte first.
    // With 0x7f in front, each side claims over 2.1 billion pixels, and the 24 bytes end right
    // after the height.
    bomb[16] = bomb[20] = 0x7f;
    struct Case {
        std::string id, body, reason;  // reason empty: kept
    };
    const Case cases[] = {
        {"51", png, ""},
        {"52", encodedPicture(store.dir(), "jpg", 8, 8), ""},
        {"53", "", "FacebookMgr::OnDownloadCallback [53.jpg] is not a picture (an empty body), dropped"},
        {"54", "\x89PNG random bytes",
         "[54.jpg] is not a picture (no PNG or JPEG of at most 2048 pixels a side)"},
        {"55", png.substr(0, png.size() / 2), "[55.jpg] is not a picture (no PNG or JPEG"},
        {"56", wide, "[56.jpg] is not a picture (no PNG or JPEG"},
        {"57", bomb, "[57.jpg] is not a picture (no PNG or JPEG"},
        {"58", png + std::string(PictureLimits::kMostBytes, '\0'),
         "FacebookMgr::OnDownloadCallback Failed [the body is over 4194304 bytes]"},
    };
    std::vector<engine::LoopbackServer::Reply> replies;
    std::string friends = "{";
    for (const Case& c : cases) {
        replies.push_back({"/" + c.id + "/picture?type=square", 200, c.body, ""});
        // The text starts as a lone brace, so a size above 1 means a member is already there and a
        // comma is due.
        friends += std::string(friends.size() > 1 ? "," : "") + "\"f" + c.id + "\":{\"id\":\"" + c.id + "\"}";
    }
    serve(replies);
    // substr(1) drops that brace so the members can follow data, as in
    // {"data":{"id":"50"},"f51":{"id":"51"}, and so on.
    mgr->OnGetResponse(8, (R"({"data":{"id":"50"},)" + friends.substr(1) + "}").c_str());
    // Nine answers are awaited: the eight cases and id 50, for which the server has no reply.
    ASSERT_TRUE(settleUntilLogged("FacebookMgr::OnDownloadCallback", static_cast<int>(std::size(cases)) + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.reason.empty()) {
            EXPECT_EQ(readFile(picture(c.id + ".jpg")), c.body);
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(picture(c.id + ".jpg")));
        EXPECT_TRUE(loggedPart(c.reason));
    }
    // Only the two pictures raise event 9 for a stored picture.
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "9 NULL"), 3);
}

TEST_F(FacebookMgrTest, AHugeFriendListAsksForAFewPicturesAtATimeAndForTheFirstOnly) {
    // With the limit of 100 that the log line below names, this makes 150 friends.
    const int kFriends = static_cast<int>(PictureLimits::kMostPictures) + 50;
    std::string friends = R"({"data":[)";
    for (int id = 1; id <= kFriends; ++id)
        friends += (id > 1 ? "," : "") + std::string(R"({"id":")") + std::to_string(id) + R"("})";
    friends += "]}";
    // Without any replies each request ends in a 404, which still counts as answered and still
    // lets the next download start.
    serve({});
    mgr->OnGetResponse(8, friends.c_str());
    EXPECT_TRUE(logged("FacebookMgr::DownloadImage pictures of the first 100 friends only"));
    EXPECT_EQ(countLogged("FacebookMgr::DownloadImage try file"), 100);
    // Checked before the first settle, so only the first batch has started; the other pictures
    // wait for answers to make room.
    EXPECT_EQ(countLogged("download file"), PictureLimits::kMostInFlight);
    EXPECT_EQ(observer.events.front(), "9 NULL");
    ASSERT_TRUE(settleUntilLogged("FacebookMgr::OnDownloadCallback Failed [HTTP status 404]", 100));
    EXPECT_EQ(countLogged("download file"), 100);
    EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [100.jpg] from [" +
                       server->url("/100/picture?type=square") + "]"));
    EXPECT_EQ(server->answered(), 100);
}

// A new list replaces the pictures the last one still waited for.
TEST_F(FacebookMgrTest, ANewFriendListReplacesTheWaitingPictures) {
    serve({});
    std::string many = R"({"data":[)";
    for (int id = 1; id <= 20; ++id)
        many += (id > 1 ? "," : "") + std::string(R"({"id":")") + std::to_string(id) + R"("})";
    mgr->OnGetResponse(8, (many + "]}").c_str());
    mgr->OnGetResponse(8, R"({"data":{"id":"900"}})");
    // Of the twenty, only those already in flight are still fetched; the second list drops the
    // waiting ones and adds 900, hence the one more.
    const int asked = PictureLimits::kMostInFlight + 1;
    ASSERT_TRUE(settleUntilLogged("FacebookMgr::OnDownloadCallback Failed", asked));
    // The extra rounds give a picture that was still queued the chance to start, so the unchanged
    // count below shows that none was left.
    for (int round = 0; round < 20; ++round) settle();
    EXPECT_EQ(countLogged("download file"), asked);
    EXPECT_TRUE(loggedPart("download file: [900.jpg]"));
    EXPECT_EQ(server->answered(), asked);
}

}  // namespace
