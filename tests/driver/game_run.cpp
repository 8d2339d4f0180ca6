/*
 * Runs the game as a child process with its standard streams tied to files, and turns what it
 * printed into lines, parsed dumps and counts. GameRun::start writes the input to a temporary
 * file, has spawnGame fork and exec, blocks in exitCodeOf until the child has ended, and only then
 * reads both output files back. As the streams are files and not pipes, neither process can block
 * on a full pipe.
 */
#include "game_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "temp_dir.h"

pid_t spawnGame(const std::vector<std::string>& args, int input, const std::string& outFile,
                const std::string& errFile, std::size_t addressSpace) {
    pid_t child = fork();
    // The parent and a failed fork both leave here; a failed fork hands back -1, which exitCodeOf
    // answers with -1 without waiting.
    if (child != 0) return child;
    const rlimit limit{addressSpace, addressSpace};
    // Set in the child, so the test process keeps its own limit. 126 reports a failed set-up and
    // 127 a failed exec.
    if (addressSpace && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || out < 0 || err < 0 || dup2(input, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
        _exit(126);
    std::vector<char*> argv;
    std::string exe = GAME_EXE;
    argv.push_back(exe.data());
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
}

int exitCodeOf(pid_t child) {
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

GameRun GameRun::start(const std::vector<std::string>& args, const std::string& input,
                       std::size_t addressSpace) {
    TempDir io;
    std::ofstream(io.file("stdin"), std::ios::binary) << input;
    int in = open(io.file("stdin").c_str(), O_RDONLY);
    GameRun run;
    run.exitCode = exitCodeOf(spawnGame(args, in, io.file("stdout"), io.file("stderr"), addressSpace));
    if (in >= 0) close(in);
    run.out = readFile(io.file("stdout"));
    run.err = readFile(io.file("stderr"));
    return run;
}

std::vector<std::string> GameRun::outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Dumps GameRun::dumps(const std::string& kind) const {
    Dumps found;
    for (const std::string& line : outLines()) {
        auto doc = std::make_shared<rapidjson::Document>();
        doc->Parse(line.c_str());
        // Lines that are not dumps are passed over, so other output may stand between them.
        if (doc->HasParseError() || !doc->IsObject() || !doc->HasMember("dump") || !(*doc)["dump"].IsString())
            continue;
        if (kind == (*doc)["dump"].GetString()) found.push_back(std::move(doc));
    }
    return found;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on after the whole find: "aa" counts once in "aaa". part must not be empty,
    // as its length moves the search on.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

int counter(const rapidjson::Value& board, const char* name) { return board["counters"][name].GetInt(); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
