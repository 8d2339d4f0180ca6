#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "level_record.h"

namespace levelgen {

// The command line: write the level file, check one, or replay its tutorial shots.
class LevelgenCommand {
public:
    // Arguments without the program name; answers the exit status.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

private:
    static int generate(const std::string& path, std::optional<int> variant, std::ostream& out,
                        std::ostream& err);
    static int check(const std::string& path, std::ostream& out, std::ostream& err);
    static int verifyTutorials(const std::string& path, std::ostream& out, std::ostream& err);
    static std::optional<std::vector<LevelRecord>> load(const std::string& path, std::ostream& err);
};

}  // namespace levelgen
