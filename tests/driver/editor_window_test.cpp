// The editor's screen as the window shows it, put on the stage by `edit show`
// and used by touches: rows inserted and removed anywhere, the question asked
// when it is closed with unsaved changes, and a layout that fits the window.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// The only dragon is the b at row 0, column 5, so painting that cell breaks the level, while
// painting row 1, column 9 is a harmless change.
const char* const kOneLevel =
    "<?xml version=\"1.0\"?>\n<chapters>\n    <level id=\"1\" balls=\"20\" ratio=\"0.9\">\n"
    "        <line>11223b3311</line>\n        <line>1122330000</line>\n    </level>\n</chapters>\n";

// Sizes in the board's own units: rows are 86.65 apart, and the shown part holds 13 rows, 12 steps
// plus one bubble's height, 1139.8 in all. They must match the board's real layout, or the taps
// worked out from them miss their cells.
constexpr float kRadius = 50, kPitch = 1.733f * kRadius, kShownHeight = kPitch * 12 + 2 * kRadius;

struct Editing {
    TempDir data, files;
    std::string file = files.file("levels.xml");

    Editing() { std::ofstream(file, std::ios::binary) << kOneLevel; }

    // The editor's screen on stage, then `script`.
    GameRun run(const std::string& script, const std::string& screen = "800x1280") {
        // The order matters: the game is launched and a level opened before the screen is shown,
        // and one frame passes so that touches and dumps in `script` find it on stage.
        return GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", file,
                               "--screen", screen},
                              "launch\nedit open 1\nedit show\nframes 1\n" + script);
    }
};

// Each node of the running scene with its type, name and box in the visible area.
void eachNode(const rapidjson::Value& node,
              const std::function<void(const rapidjson::Value&, const std::string&)>& visit) {
    // A parent is visited before its children, and a node without children ends the descent.
    visit(node, node["type"].GetString());
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray()) eachNode(child, visit);
}

// Gives the first node of that type in visiting order, or null. The pointer leads into the
// caller's dump, which must stay alive as long as it is used.
const rapidjson::Value* findType(const rapidjson::Value& scene, const std::string& type) {
    const rapidjson::Value* found = nullptr;
    eachNode(scene, [&](const rapidjson::Value& node, const std::string& t) {
        if (!found && t == type) found = &node;
    });
    return found;
}

// Where a tap lands on cell (row, col) of the shown board, the first row at the top.
std::string tapOnCell(const rapidjson::Value& board, int row, int col) {
    const auto& box = board["box"];
    // The board is 21 radii wide: ten bubbles of two radii, plus one radius for the shift of the
    // odd rows. Its shown width divided by 1050 is therefore the scale.
    const float scale = box[2].GetFloat() / (21 * kRadius);
    // Cell (1, 4) lies at x = 50 + 50 + 400 = 500, the second 50 being the shift of an odd row.
    const float x = kRadius + static_cast<float>(row % 2) * kRadius + 2 * kRadius * static_cast<float>(col);
    // Heights are measured from the bottom, so a higher row number means a smaller y: row 0 is at
    // 1089.8 and row 1 at 1003.15.
    const float y = kShownHeight - kRadius - static_cast<float>(row) * kPitch;
    std::ostringstream tap;
    tap << "tap " << box[0].GetFloat() + x * scale << " " << box[1].GetFloat() + y * scale << "\n";
    return tap.str();
}

// Each row is followed by a space, the last one too, which is why the expected texts end with one.
std::string rowsOf(const rapidjson::Value& editor) {
    std::string rows;
    for (const auto& row : editor["editor"]["rows"].GetArray()) rows += std::string(row.GetString()) + " ";
    return rows;
}

TEST(EditorWindow, RowsAreInsertedAndRemovedAtTheClickedRow) {
    Editing editing;
    // This first run only finds out where the board is; the second starts the same way in the same
    // window size, so the position still holds there.
    GameRun layout = editing.run("dump scene\n");
    ASSERT_EQ(layout.exitCode, 0) << layout.err;
    const Dumps scenes = layout.dumps("scene");
    ASSERT_EQ(scenes.size(), 1u) << layout.out;
    const rapidjson::Value* board = findType((*scenes[0])["scene"], "BoardView");
    ASSERT_NE(board, nullptr) << layout.out;
    // The touch picks the tool and the tap then uses it on the row hit, whatever the column.
    // Inserting at row 1 pushes the old row 1 down, removing row 0 moves the rest up, and the undo
    // brings back only the removed row.
    GameRun run =
        editing.run("touch insert row\n" + tapOnCell(*board, 1, 4) + "dump editor\n" + "touch remove row\n" +
                    tapOnCell(*board, 0, 7) + "dump editor\nedit undo\n" + "dump editor\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Dumps dumps = run.dumps("editor");
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(rowsOf(*dumps[0]), "11223b3311 0000000000 1122330000 ");
    EXPECT_EQ(rowsOf(*dumps[1]), "0000000000 1122330000 ");
    EXPECT_EQ(rowsOf(*dumps[2]), "11223b3311 0000000000 1122330000 ");
}

// The same rows by the driver's commands, at any row and within 1 to 99 rows.
TEST(EditorWindow, TheRowCommandsWorkAtAnyRow) {
    Editing editing;
    // The game is not launched here and no screen is shown. Insert 0 puts an empty row on top,
    // insert 3 adds one just past the last of the three rows, and remove 1 takes out the row with
    // the dragon, which by then has moved from 0 to 1.
    GameRun run = GameRun::start(
        {"--headless", "--script", "-", "--data-dir", editing.data.path(), "--level-file", editing.file},
        "edit open 1\nedit insert 0\nedit insert 3\nedit remove 1\ndump editor\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Dumps dumps = run.dumps("editor");
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(rowsOf(*dumps[0]), "0000000000 1122330000 0000000000 ");
}

// Closing the window, or `edit close` without the screen: with unsaved
// changes the editor asks, and each answer does what it says.
TEST(EditorWindow, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel) {
    struct Case {
        const char* what;
        // When false, the case runs by commands alone, with no screen to touch.
        bool onScreen;
        std::string script;
        bool closed;
        bool asking;
        bool saved;
        const char* status;  // the start of the last status, or empty
    };
    // Painting row 1, column 9 leaves a level that can be saved, while painting over row 0, column
    // 5 removes the dragon and makes the save fail. A touch on the window's Save must not get
    // through the open prompt, so the editor is still asking afterwards. An answer may also come
    // with the first `edit close`.
    const Case cases[] = {
        {"nothing unsaved closes at once", true, "edit close\n", true, false, false, "closed"},
        {"the prompt's save", true, "edit paint 1 9 2\nedit close\ntouch prompt save\n", true, false, true,
         "closed"},
        {"the prompt's discard", true, "edit paint 1 9 2\nedit close\ntouch prompt discard\n", true, false,
         false, "closed"},
        {"the prompt's cancel", true, "edit paint 1 9 2\nedit close\ntouch prompt cancel\n", false, false,
         false, ""},
        {"a refused save keeps the editor open", true, "edit paint 0 5 1\nedit close\ntouch prompt save\n",
         false, false, false, "not saved: level 1: no trapped dragon"},
        {"the window's Save is under the prompt", true, "edit paint 1 9 2\nedit close\ntouch Save\n", false,
         true, false, "unsaved changes"},
        {"asked by command", false, "edit paint 1 9 2\nedit close\n", false, true, false,
         "unsaved changes: edit close save, discard or cancel"},
        {"answered save by command", false, "edit paint 1 9 2\nedit close\nedit close save\n", true, false,
         true, "closed"},
        {"answered discard by command", false, "edit paint 1 9 2\nedit close discard\n", true, false, false,
         "closed"},
        {"answered cancel by command", false, "edit paint 1 9 2\nedit close\nedit close cancel\n", false,
         false, false, "still open"},
    };
    for (const Case& c : cases) {
        Editing editing;
        GameRun run = c.onScreen ? editing.run(c.script + "dump editor\n")
                                 : GameRun::start({"--headless", "--script", "-", "--data-dir",
                                                   editing.data.path(), "--level-file", editing.file},
                                                  "edit open 1\n" + c.script + "dump editor\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
        Dumps dumps = run.dumps("editor");
        ASSERT_EQ(dumps.size(), 1u) << c.what << "\n" << run.out;
        const rapidjson::Value& editor = (*dumps[0])["editor"];
        EXPECT_EQ(editor["closed"].GetBool(), c.closed) << c.what;
        EXPECT_EQ(editor["asking"].GetBool(), c.asking) << c.what;
        // Whether a save took place is read from the file itself and not from what the editor
        // reports.
        EXPECT_EQ(readFile(editing.file) != kOneLevel, c.saved) << c.what;
        // An empty expected status matches every text, so that case leaves the status open.
        EXPECT_EQ(std::string(editor["status"].GetString()).rfind(c.status, 0), 0u)
            << c.what << ": " << editor["status"].GetString();
    }
}

// Every part of the screen lies inside the window, tall or wide.
TEST(EditorWindow, TheScreenFitsWindowsOfEveryShape) {
    for (const std::string screen :
         {"720x1280", "800x1280", "1280x720", "900x960", "1920x1080", "600x1400"}) {
        Editing editing;
        // Closing with an unsaved change brings up the prompt, so its parts are measured together
        // with the rest of the screen.
        GameRun run = editing.run("edit paint 1 9 2\nedit close\nframes 1\ndump scene\n", screen);
        ASSERT_EQ(run.exitCode, 0) << screen << "\n" << run.err;
        Dumps scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 1u) << screen;
        // stoi stops at the x, so "720x1280" gives 720 first and the rest after the x gives 1280.
        const int width = std::stoi(screen), height = std::stoi(screen.substr(screen.find('x') + 1));
        // The visible area is 1280 high in every window and its width follows the window's shape:
        // 720 for 720x1280, about 2276 for 1280x720.
        const float visibleWidth = 1280.0f * static_cast<float>(width) / static_cast<float>(height);
        int parts = 0;
        eachNode((*scenes[0])["scene"], [&](const rapidjson::Value& node, const std::string& type) {
            if (type != "BoardView" && type != "PaletteView" && type != "EditorButton" && type != "Label")
                return;
            const auto& box = node["box"];
            const float x = box[0].GetFloat(), y = box[1].GetFloat();
            ++parts;
            // The box is x, y, width and height; the hundredth allows for rounding at the far
            // edges.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + box[2].GetFloat() <= visibleWidth + 0.01f &&
                        y + box[3].GetFloat() <= 1280.01f)
                << screen << ": " << type << " " << node["name"].GetString() << " at " << x << "," << y << " "
                << box[2].GetFloat() << "x" << box[3].GetFloat();
        });
        // Guards against a pass with hardly any part found, for example after a type has been
        // renamed.
        EXPECT_GT(parts, 20) << screen;
    }
}

}  // namespace
