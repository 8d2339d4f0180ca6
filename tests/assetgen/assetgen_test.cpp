/*
 * Runs the asset generator into a scratch folder and checks the result against the names, counts
 * and types the tests list. The suite's set-up generates the files and indexes the atlas frames in
 * frames_; the fixture's tests then read that folder and index without changing them. Names are
 * looked up through picture(), which accepts an atlas frame or a file of its own. Two tests run
 * the generator again: one compares the bytes of a second run, the other gives it a folder it
 * cannot create.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_table.h"
#include "generator.h"

namespace fs = std::filesystem;

namespace {
const char* kFonts = "/usr/share/fonts/truetype/dejavu";

// A file that cannot be opened gives an empty string, not an error, so callers notice it through
// the content.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text that does not parse, the empty string included, leaves a null document, which is why
// callers test IsObject() first. Parse copies the strings it keeps, so the temporary text may go.
rapidjson::Document json(const fs::path& p) {
    rapidjson::Document d;
    d.Parse(slurp(p).c_str());
    return d;
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string b = slurp(p);
    // Joins four bytes, highest first: 00 00 08 00 gives 8 << 8 = 2048. Without the unsigned casts
    // a byte from 0x80 up could be negative and spoil the sum.
    auto be = [&](size_t at) {
        return int((unsigned char)b[at] << 24 | (unsigned char)b[at + 1] << 16 |
                   (unsigned char)b[at + 2] << 8 | (unsigned char)b[at + 3]);
    };
    // Width starts at byte 16 and height at byte 20. A missing or cut-off file gives 0 by 0, so a
    // frame with any size then fails the bounds check.
    return b.size() > 24 ? std::pair{be(16), be(20)} : std::pair{0, 0};
}

// Each test process gets its own folders: CTest runs the tests side by side.
fs::path scratch(const char* what) {
    return fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" + what);
}

// The results are static because GoogleTest makes a new fixture object for each test, while the
// set-up runs once for the suite. Tests share out_ and frames_, so they must not change either.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = scratch("out");
        // Process ids come round again, so a folder of the same name may be left from an earlier
        // run.
        fs::remove_all(out_);
        Generator generator(out_, kFonts);
        // The outcome is only stored here; RunSucceeds reports it together with the generator's
        // message.
        ok_ = generator.run(assetTable());
        error_ = generator.error();
        for (const auto& entry : fs::recursive_directory_iterator(out_)) {
            if (entry.path().extension() != ".plist") continue;
            rapidjson::Document d = json(entry.path());
            // The extension alone does not make an atlas: a .plist of another format has no place
            // in the index.
            if (!d.IsObject() || std::string(d["format"].GetString()) != "atlas") continue;
            std::string atlas = fs::relative(entry.path(), out_).string();
            // A multimap keeps repeats: a frame name found in two atlases counts 2, which the
            // uniqueness test relies on.
            for (auto& f : d["frames"].GetObject()) frames_.insert({f.name.GetString(), atlas});
        }
    }
    static void TearDownTestSuite() { fs::remove_all(out_); }
    // A name such as "map/bgGame1.jpg" may be a file under out_, while a frame name has no file
    // and is found in the index.
    static bool picture(const std::string& name) { return frames_.count(name) || fs::exists(out_ / name); }

    static inline fs::path out_;
    static inline bool ok_ = false;
    static inline std::string error_;
    static inline std::multimap<std::string, std::string> frames_;
};

TEST_F(GeneratedAssets, RunSucceeds) { ASSERT_TRUE(ok_) << error_; }

TEST_F(GeneratedAssets, AtlasFramesLieInsideTheirTextureAndAreUnique) {
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
        if (entry.path().extension() != ".plist") continue;
        rapidjson::Document d = json(entry.path());
        ASSERT_TRUE(d.IsObject()) << entry.path();
        if (std::string(d["format"].GetString()) != "atlas") continue;
        // The texture is named relative to the atlas's own folder, not to out_.
        auto [w, h] = pngSize(entry.path().parent_path() / d["texture"].GetString());
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        for (auto& f : d["frames"].GetObject()) {
            const auto& r = f.value["rect"].GetArray();
            // The rect is x, y, width and height, and may touch the texture's edge: in a texture
            // 2048 wide, x 2000 with width 48 passes and width 49 fails.
            EXPECT_TRUE(r[0].GetInt() >= 0 && r[1].GetInt() >= 0 && r[0].GetInt() + r[2].GetInt() <= w &&
                        r[1].GetInt() + r[3].GetInt() <= h)
                << entry.path() << " " << f.name.GetString();
            // The count runs over the atlases together, so a name repeated in a different atlas
            // fails here as well.
            EXPECT_EQ(frames_.count(f.name.GetString()), 1u) << f.name.GetString();
        }
    }
}

TEST_F(GeneratedAssets, EveryPictureALayoutOrArmatureNamesExists) {
    std::vector<std::string> names;
    // Held in a std::function because the lambda calls itself for the children and needs a name to
    // do so.
    std::function<void(const rapidjson::Value&)> walk = [&](const rapidjson::Value& n) {
        for (const char* key : {"image", "normal", "pressed", "disabled"}) {
            if (n.HasMember(key)) names.push_back(n[key].GetString());
        }
        if (n.HasMember("children"))
            for (auto& c : n["children"].GetArray()) walk(c);
    };
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
        // Folders and pictures pass through json() too; they do not parse to an object and are
        // skipped on the next line.
        rapidjson::Document d = json(entry.path());
        if (!d.IsObject() || !d.HasMember("format")) continue;
        std::string format = d["format"].GetString();
        if (format == "layout") {
            walk(d["root"]);
            for (auto& t : d["timeline"]["tracks"].GetArray()) {
                // Keys of other properties do not hold picture names, so only image tracks are
                // collected.
                if (std::string(t["property"].GetString()) != "image") continue;
                for (auto& k : t["keys"].GetArray()) names.push_back(k["value"].GetString());
            }
        } else if (format == "armature") {
            EXPECT_TRUE(fs::exists(entry.path().parent_path() / d["atlas"].GetString())) << entry.path();
            // A bone may have no image, and then there is nothing to look up.
            for (auto& b : d["bones"].GetArray())
                if (b.HasMember("image")) names.push_back(b["image"].GetString());
        } else if (format == "particles") {
            EXPECT_TRUE(fs::exists(entry.path().parent_path() / d["texture"].GetString())) << entry.path();
        }
    }
    // Without this, a changed key or format name could leave the list empty and the loop below
    // would pass having checked nothing.
    ASSERT_FALSE(names.empty());
    for (const std::string& n : names) EXPECT_TRUE(picture(n)) << n;
}

// Frame names the game builds from a format and a number at run time.
TEST_F(GeneratedAssets, NumberedFramesTheGameBuildsExist) {
    struct Family {
        const char* format;
        std::vector<int> numbers;
    };
    // The formats differ in padding: "ball%02d.png" with 1 is ball01.png, while "white%d.png" with
    // 1 is white1.png. The numbers are listed one by one because a family need not be continuous,
    // as ball goes from 6 to 49.
    const Family families[] = {
        {"ball%02d.png", {1, 2, 3, 4, 5, 6, 49, 51, 53, 61}},
        {"white%d.png", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"yellow%d.png", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"aiming%02d.png", {1, 2, 3, 4, 5, 6}},
        {"can%02d.png", {1, 2, 3, 4, 5, 6}},
        {"magiccircle%02d.png", {1, 2, 3, 4, 5, 6}},
        {"magiclight%02d.png", {1, 2, 3, 4, 5, 6}},
        {"dragon%02d.png", {1, 2, 3}},
        {"dragontag%02d.png", {1, 2, 3}},
        {"fall_light%02d.png", {1, 2, 3}},
        {"mapbtn%02d.png", {1, 2, 3, 4, 5}},
        {"ground%02d.png", {1, 2}},
        {"dan/item%d.png", {1, 2, 3}},
        {"map/bgGame%d.jpg", {1, 2, 3}},
    };
    for (const Family& f : families) {
        for (int n : f.numbers) {
            // The longest name here, such as magiccircle01.png, has 17 characters, well within the
            // buffer.
            char name[64];
            std::snprintf(name, sizeof name, f.format, n);
            EXPECT_TRUE(picture(name)) << name;
        }
    }
}

TEST_F(GeneratedAssets, AnimationsHaveEveryNumberTheGamePlays) {
    // The animation count is a minimum, so extra ones pass. The loop flag is compared both ways: a
    // first animation with oneShot false has to loop.
    struct Use {
        const char* name;
        size_t animations;
        bool oneShot;  // its first animation must not loop
    };
    const Use uses[] = {{"lanlong", 4, false},
                        {"lv_long", 4, false},
                        {"honglong", 4, false},
                        {"lanlong_zhengmian", 3, false},
                        {"lvlong_zhengmian", 3, false},
                        {"honglong_zhengmian", 3, false},
                        {"sblue", 2, false},
                        {"sgreen", 2, false},
                        {"spink", 2, false},
                        {"magicagentia", 6, false},
                        {"NewAnimation", 2, false},
                        {"mapelement", 2, false},
                        {"anniudiguang", 2, false},
                        {"bubblebreak", 1, true},
                        {"firebombing", 1, true},
                        {"lightbombeffect", 1, true},
                        {"light", 1, true},
                        {"batterylight", 1, true},
                        {"bluestone", 1, false},
                        {"lightbomb", 1, false},
                        {"firebomb", 1, false},
                        {"skip", 1, false}};
    for (const Use& u : uses) {
        fs::path dir = out_ / "animation" / u.name;
        // The name serves as folder and file stem: "skip" is read from
        // animation/skip/skip.ExportJson, with skip0.png beside it.
        rapidjson::Document d = json(dir / (std::string(u.name) + ".ExportJson"));
        ASSERT_TRUE(d.IsObject()) << u.name;
        EXPECT_TRUE(fs::exists(dir / (std::string(u.name) + "0.png"))) << u.name;
        const auto& animations = d["animations"].GetArray();
        EXPECT_GE(animations.Size(), u.animations) << u.name;
        EXPECT_EQ(animations[0]["loop"].GetBool(), !u.oneShot) << u.name;
    }
}

TEST_F(GeneratedAssets, LayoutsHoldTheChildrenTheGameLooksUp) {
    // The type must match exactly: a Node where a Sprite is listed fails even though the name is
    // found.
    struct Child {
        const char* layout;
        const char* name;
        const char* type;
    };
    const Child children[] = {
        {"csb/MenuScene.csb", "cj_10", "Sprite"},
        {"csb/MenuScene.csb", "Panel_1", "Node"},
        {"csb/MenuScene.csb", "jb_31", "Sprite"},
        {"csb/MenuScene.csb", "ls_34", "Sprite"},
        {"csb/MenuScene.csb", "sz_35", "Sprite"},
        {"csb/MenuScene.csb", "more_24", "Sprite"},
        {"csb/MapLayer.csb", "ScrollView_2", "ScrollView"},
        {"csb/MapLayer.csb", "mapbtn30", "Sprite"},
        {"csb/TargetLayer.csb", "AtlasLabel_1", "DigitLabel"},
        {"csb/TargetLayer.csb", "pop_play_9", "Sprite"},
        {"csb/TargetLayer.csb", "pop_btnclose_10", "Sprite"},
        {"csb/TargetLayer.csb", "pop_xingxing_9", "Sprite"},
        {"csb/TargetLayer.csb", "honglong_xiao_hui_yuan_3", "Sprite"},
        {"csb/SuccessLayer.csb", "btnnext_1", "Sprite"},
        {"csb/SuccessLayer.csb", "btnmenu_19", "Sprite"},
        {"csb/SuccessLayer.csb", "xingxing_3_3", "Sprite"},
        {"csb/SuccessLayer.csb", "AtlasLabel_1", "DigitLabel"},
        {"csb/FailLayer.csb", "btnretry01_18", "Sprite"},
        {"csb/FailLayer.csb", "pop_dibang_1", "Sprite"},
    };
    // Layout file, then node name, then node type, filled by walk when a layout is first needed.
    std::map<std::string, std::map<std::string, std::string>> found;
    std::function<void(const std::string&, const rapidjson::Value&)> walk = [&](const std::string& file,
                                                                                const rapidjson::Value& n) {
        // insert keeps the first entry, so of several nodes with one name the first met counts, a
        // parent before its children and siblings in file order.
        found[file].insert({n["name"].GetString(), n["type"].GetString()});
        if (n.HasMember("children"))
            for (auto& c : n["children"].GetArray()) walk(file, c);
    };
    for (const Child& c : children) {
        // Each layout is parsed once, however many of its children are listed. The temporary
        // document lives until walk returns, and found holds copies of its strings.
        if (!found.count(c.layout)) walk(c.layout, json(out_ / c.layout)["root"]);
        auto it = found[c.layout].find(c.name);
        // An assertion that ends the test, because the next line dereferences the iterator.
        ASSERT_NE(it, found[c.layout].end()) << c.layout << " " << c.name;
        EXPECT_EQ(it->second, c.type) << c.layout << " " << c.name;
    }
}

// The second run writes to a different folder, so an output path that found its way into a file
// would show up as a difference, as would a time or an unstable order.
TEST_F(GeneratedAssets, SameBytesEveryRun) {
    fs::path again = scratch("again");
    fs::remove_all(again);
    ASSERT_TRUE(Generator(again, kFonts).run(assetTable()));
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // A file the second run did not write reads as empty and so differs from one with content.
        EXPECT_EQ(slurp(entry.path()), slurp(again / fs::relative(entry.path(), out_))) << entry.path();
    }
    // Guards against a comparison that passes because there was hardly anything to compare.
    EXPECT_GT(files, 100u);
    fs::remove_all(again);
}

// A plain file stands where the parent folder should be, so "out" cannot be created below it. This
// fails for any user, whereas a write-protected folder would not stop root.
TEST(Generator, UnwritableOutputFailsWithItsPath) {
    fs::path blocker = scratch("blocker");
    fs::remove_all(blocker);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // generator starts.
    std::ofstream(blocker) << "a file, not a folder";
    Generator generator(blocker / "out", kFonts);
    EXPECT_FALSE(generator.run(assetTable()));
    EXPECT_NE(generator.error().find(blocker.string()), std::string::npos) << generator.error();
    fs::remove(blocker);
}

}  // namespace
