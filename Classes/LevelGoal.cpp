/*
 * Counts a level's trapped dragons by parsing the level file anew on each call and counting one
 * character over the rows of the matching entry.
 */
#include "LevelGoal.h"

#include <tinyxml2.h>

#include <algorithm>
#include <string_view>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "rules/bubble_codes.h"
#include "rules/level_record.h"

namespace {
constexpr const char* kLevelFile = "level_data.xml";
}  // namespace

std::optional<int> LevelGoal::dragonsToFree(int level) {
    auto text = engine::FileUtils::instance().readText(kLevelFile);
    if (!text) return std::nullopt;
    // Read as the board reads it: whitespace kept, the level found by its first attribute.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(text->data(), text->size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) {
        engine::log("LevelGoal: %s cannot be read; level %d shows no goal", kLevelFile, level);
        return std::nullopt;
    }
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* id = e->FirstAttribute();
        // Entries without an attribute are passed over. The first match returns from inside the
        // loop, so a second entry with the same number is not read.
        if (!id || rules::wholeNumber(id->Value()) != level) continue;
        int dragons = 0;
        for (const tinyxml2::XMLElement* row = e->FirstChildElement(); row; row = row->NextSiblingElement()) {
            // GetText gives null for a row without text, and a string_view must not be built from
            // null; such a row counts as no dragons.
            const std::string_view cells = row->GetText() ? row->GetText() : "";
            dragons += static_cast<int>(
                std::count(cells.begin(), cells.end(), rules::characterOf(rules::kTrappedDragon)));
        }
        // Zero is a real answer, a level without trapped dragons, and differs from the empty one
        // for a level that was not found.
        return dragons;
    }
    return std::nullopt;
}
