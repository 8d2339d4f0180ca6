/*
 * Reads a Markdown file in one pass and collects each driver block as an example, with its
 * heading, line number and expectations. The kind of the open block decides what happens to a
 * line: script lines go to the newest example, and expect lines go to it only if their block was
 * the next one fenced after it.
 */
#include "driver_doc.h"

#include <fstream>

namespace {

enum class Block { None, Driver, Expect, Other };

Block blockNamed(const std::string& fence) {
    std::string info = fence.substr(3);
    if (info == "driver") return Block::Driver;
    if (info == "expect") return Block::Expect;
    return Block::Other;
}

}  // namespace

std::vector<DocExample> DocExample::readAll(const std::string& path) {
    std::vector<DocExample> examples;
    std::ifstream in(path);
    std::string title;
    Block block = Block::None;
    // Only the first fenced block after an example may be its expect block.
    bool justClosedDriver = false;
    DocExample* expectFor = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (block == Block::None && line.rfind("```", 0) == 0) {
            block = blockNamed(line);
            if (block == Block::Driver) examples.push_back({title, number, {}, {}, false});
            // Set after the push_back above, which may move the examples in memory. The list grows
            // only at an opening fence, where this pointer is set anew, so it is not used after a
            // move.
            expectFor = block == Block::Expect && justClosedDriver ? &examples.back() : nullptr;
            if (expectFor) expectFor->hasExpect = true;
            justClosedDriver = false;
        } else if (block != Block::None && line == "```") {
            justClosedDriver = block == Block::Driver;
            block = Block::None;
        } else if (block == Block::Driver) {
            examples.back().script += line + "\n";
        } else if (block == Block::Expect && expectFor && !line.empty()) {
            expectFor->expectations.push_back(line);
        } else if (block == Block::None && line.rfind('#', 0) == 0) {
            title = line.substr(line.find_first_not_of("# "));
        }
    }
    return examples;
}
