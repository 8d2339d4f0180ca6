#pragma once

#include <string>
#include <vector>

namespace desktop {

// One line of a driver script, split at blanks. A word that starts with '#'
// begins a comment, except inside an argument that runs to the end of the line.
class ScriptLine {
public:
    explicit ScriptLine(std::string text);

    const std::string& text() const { return text_; }
    // Nothing but blanks or a comment.
    bool isEmpty() const { return words_.empty() || words_.front().text.front() == '#'; }
    const std::string& command() const { return words_.front().text; }

    // The words after the command. When lastIsText is set, argument number
    // maxArgs - 1 (counting from 0) takes the rest of the line, trimmed.
    std::vector<std::string> arguments(std::size_t maxArgs, bool lastIsText) const;

private:
    struct Word {
        std::string text;
        std::size_t offset;
    };
    std::string restFrom(std::size_t offset) const;

    std::string text_;
    std::vector<Word> words_;
};

}  // namespace desktop
