#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FacebookMgr.h"
#include "Observer.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/store/settings_store.h"
#include "plugin_recorder.h"
#include "temp_store.h"
// The engine tests' plain HTTP server on 127.0.0.1, built into this program too.
#include "tests/engine/net/loopback_server.cpp"

extern char** environ;

namespace {

// Every event as "event param", "NULL" for an absent param.
class EventRecorder : public Observer {
public:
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

bool loggedPart(const std::string& part) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class FacebookMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogSink::instance().setEcho(false);
        engine::LogSink::instance().clear();
        engine::FileUtils::instance().setWritablePath(store.dir());
        mgr->AddObserver(&observer);
    }
    void TearDown() override {
        mgr->DelObserver(&observer);
        engine::LogSink::instance().setEcho(true);
    }
    std::string picture(const std::string& name) const { return store.dir() + "/" + name; }
    void havePicture(const std::string& name) const { std::ofstream(picture(name)) << "old"; }
    static void useService(const std::string& address) {
        engine::SettingsStore::instance().setString(FacebookMgr::kPictureServiceKey, address);
    }
    // Lets the downloads finish and their answers arrive.
    static void settle() {
        auto& director = engine::Director::instance();
        director.waitForJobs();
        director.mainLoop(1.0f / 60);
    }

    TempStore store;
    PluginRecorder plugin;
    EventRecorder observer;
    FacebookMgr* mgr = FacebookMgr::GetInstance();
};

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
    const Case cases[] = {
        {R"({"data":{"id":"11","name":"Ada"},"more":{"id":"12","name":"Ben"}})", {{11, "Ada"}, {12, "Ben"}}},
        {R"({"before":{"id":"10"},"data":{"id":"11","name":"Ada"}})", {{11, "Ada"}}},
        {R"({"data":{"name":"No Id"}})", {{0, "No Id"}}},
        {R"({"paging":{"id":"11"}})", {}},
        {nullptr, {}},
    };
    // Already downloaded: nothing is fetched again.
    for (const char* name : {"10.jpg", "11.jpg", "12.jpg", "0.jpg"}) havePicture(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param ? c.param : "NULL");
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
    engine::LoopbackServer server({{"/21/picture?type=square", 200, "picture of 21", ""}});
    ASSERT_TRUE(server.listening());
    useService(server.url(""));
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
    for (const auto& entry : std::filesystem::directory_iterator(store.dir()))
        if (entry.path().extension() != ".db") pictures.push_back(entry.path().filename());
    EXPECT_EQ(pictures, std::vector<std::string>{"21.jpg"});
    // One for the request, one for the stored picture; none for the failure.
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "9 NULL"), 2);
}

TEST_F(FacebookMgrTest, OnlyHttpsOrLoopbackServicesAreAskedForPictures) {
    const char* refused[] = {"http://192.168.1.5", "http://localhost.evil.example",
                             "ftp://127.0.0.1",    "https://host/path",
                             "https://user@host",  "https://host:",
                             "https://host?x=1",   "",
                             "graph.example"};
    for (const char* service : refused) {
        SCOPED_TRACE(service);
        engine::LogSink::instance().clear();
        useService(service);
        mgr->OnGetResponse(8, R"({"data":{"id":"31"}})");
        EXPECT_TRUE(logged(std::string("FacebookMgr: picture service [") + service +
                           "] refused: https://HOST[:PORT] only"));
        EXPECT_FALSE(loggedPart("download file"));
    }
}

// openssl s_server with a throwaway self-signed certificate for 127.0.0.1.
class SelfSignedServer {
public:
    explicit SelfSignedServer(const std::string& dir) : port_(engine::LoopbackServer::closedPort()) {
        std::string key = dir + "/key.pem", cert = dir + "/cert.pem";
        std::string make =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        std::string accept = "127.0.0.1:" + std::to_string(port_);
        std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                         accept,    "-cert",    cert,     "-key", key};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        for (int fd : {0, 1, 2})
            posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
        if (posix_spawnp(&pid_, "openssl", &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~SelfSignedServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Bounded: a server that never comes up fails the test instead of hanging it.
    bool waitUntilListening() const {
        for (int i = 0; pid_ > 0 && i < 500; ++i) {
            if (accepts()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    bool accepts() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (fd >= 0) close(fd);
        return ok;
    }
    int port_;
    pid_t pid_ = -1;
};

TEST_F(FacebookMgrTest, AnUnverifiedHttpsPeerGivesNoPicture) {
    SelfSignedServer server(store.dir());
    ASSERT_TRUE(server.waitUntilListening()) << "openssl s_server did not start";
    useService(server.address());
    mgr->OnGetResponse(8, R"({"data":{"id":"41"}})");
    EXPECT_TRUE(logged("FacebookMgr::DownloadImage download file: [41.jpg] from [" + server.address() +
                       "/41/picture?type=square]"));
    settle();
    EXPECT_TRUE(loggedPart("FacebookMgr::OnDownloadCallback Failed [SSL certificate problem"));
    EXPECT_FALSE(std::filesystem::exists(picture("41.jpg")));
}

}  // namespace
