/*
 * Carries levels between the XML file and plain records. Reading copies attributes and rows in
 * file order without judging them, so malformed levels still arrive for LevelChecker to report.
 * Writing builds the whole text first and then puts it out in one go.
 */
#include "rules/level_file.h"

#include <tinyxml2.h>

#include <fstream>

namespace rules {

namespace {
LevelRecord recordOf(const tinyxml2::XMLElement& element) {
    LevelRecord level;
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
        // The record keeps its own copies, because the parser's strings go away with the document
        // when read returns.
        level.attributes.push_back({a->Name(), a->Value()});
    }
    for (const tinyxml2::XMLElement* row = element.FirstChildElement(); row != nullptr;
         row = row->NextSiblingElement()) {
        const char* text = row->GetText();
        // An empty row element has no text; it becomes an empty string, so the rows after it keep
        // their numbers.
        level.rows.emplace_back(text != nullptr ? text : "");
    }
    return level;
}
}  // namespace

std::optional<std::vector<LevelRecord>> LevelFile::read(const std::string& path, std::string& error) {
    // The game parses with entities processed and whitespace kept; a stray space is a character.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr();
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // A file can parse and still have no element, for example when it holds only a comment.
    if (root == nullptr) {
        error = path + ": no root element";
        return std::nullopt;
    }
    std::vector<LevelRecord> levels;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        levels.push_back(recordOf(*e));
    }
    // A root without children gives an empty list, not a failure; LevelChecker reports that case.
    return levels;
}

std::string LevelFile::text(const std::vector<LevelRecord>& levels) {
    tinyxml2::XMLPrinter printer;
    // No byte order mark, but an XML declaration.
    printer.PushHeader(false, true);
    printer.OpenElement("chapters");
    for (const LevelRecord& level : levels) {
        printer.OpenElement("level");
        for (const Attribute& attribute : level.attributes) {
            // Attributes must be pushed before the first row, while the level's opening tag is
            // still unfinished.
            printer.PushAttribute(attribute.name.c_str(), attribute.value.c_str());
        }
        for (const std::string& row : level.rows) {
            printer.OpenElement("line");
            printer.PushText(row.c_str());
            printer.CloseElement();
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    return printer.CStr();
}

bool LevelFile::write(const std::string& path, const std::vector<LevelRecord>& levels, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text(levels);
    // Closing flushes the buffer, so the test below also sees a failure that shows up only then; a
    // failed open is caught there too.
    out.close();
    if (!out) error = path + ": cannot be written";
    return static_cast<bool>(out);
}

}  // namespace rules
