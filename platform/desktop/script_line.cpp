/*
 * Splits a script line into words that remember their offsets, so an argument running to the end
 * of the line can be cut from the original text with its inner blanks intact.
 */
#include "platform/desktop/script_line.h"

namespace desktop {
namespace {

constexpr const char* kBlanks = " \t\r";

}  // namespace

ScriptLine::ScriptLine(std::string text) : text_(std::move(text)) {
    std::size_t start = text_.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        std::size_t end = text_.find_first_of(kBlanks, start);
        words_.push_back({text_.substr(start, end == std::string::npos ? end : end - start), start});
        start = text_.find_first_not_of(kBlanks, end);
    }
}

std::vector<std::string> ScriptLine::arguments(std::size_t maxArgs, bool lastIsText) const {
    std::vector<std::string> args;
    for (std::size_t i = 1; i < words_.size(); ++i) {
        // Tested before the '#' check, so a text argument may itself begin with '#': with maxArgs
        // 1, "say # a  b" gives the single argument "# a  b".
        if (lastIsText && args.size() + 1 == maxArgs) {
            args.push_back(restFrom(words_[i].offset));
            break;
        }
        if (words_[i].text.front() == '#') break;
        args.push_back(words_[i].text);
    }
    return args;
}

std::string ScriptLine::restFrom(std::size_t offset) const {
    std::size_t last = text_.find_last_not_of(kBlanks);
    return text_.substr(offset, last + 1 - offset);
}

}  // namespace desktop
