#pragma once

#include <string>
#include <vector>

// One example of the driver's documentation: a ```driver block and the
// ```expect block after it.
struct DocExample {
    std::string title;  // the heading it sits under
    int line = 0;       // of its ```driver fence
    std::string script;
    std::vector<std::string> expectations;
    bool hasExpect = false;

    // Every example in the file, in order; none when it cannot be read.
    static std::vector<DocExample> readAll(const std::string& path);
};
