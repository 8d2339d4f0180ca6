#pragma once

#include <rapidjson/document.h>
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Parsed dump lines, in the order printed.
using Dumps = std::vector<std::shared_ptr<rapidjson::Document>>;

// One run of the game program: its arguments and standard input in, its exit
// code and both output streams out.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Runs GAME_EXE with `args` (no shell), feeding `input` on standard input, in at most
    // `addressSpace` bytes of address space when that is not 0.
    static GameRun start(const std::vector<std::string>& args, const std::string& input = {},
                         std::size_t addressSpace = 0);
    // Every line of standard output.
    std::vector<std::string> outLines() const;
    // The dumps of one kind ({"dump":KIND,...} lines), in the order printed.
    Dumps dumps(const std::string& kind) const;
};

// Starts GAME_EXE with `args` (no shell), its standard input read from `input`
// and its output streams written to the two files, under `addressSpace` bytes of address space
// when that is not 0.
pid_t spawnGame(const std::vector<std::string>& args, int input, const std::string& outFile,
                const std::string& errFile, std::size_t addressSpace = 0);
// Waits for the child; its exit code, or -1 when it did not exit by itself.
int exitCodeOf(pid_t child);

// The whole of a file, empty when it cannot be read.
std::string readFile(const std::string& path);
// How often part stands in text, the finds not overlapping.
int count(const std::string& text, const std::string& part);
// One of a board dump's "counters".
int counter(const rapidjson::Value& board, const char* name);
