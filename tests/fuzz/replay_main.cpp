// Replays kept fuzz inputs through a target's entry: `fuzz_replay TARGET PATH...`, each PATH a file or a
// folder of files (read in name order; a folder that does not exist holds nothing). The empty input runs
// first, so a target whose folder is still empty is at least started. A fault aborts the program (under
// the sanitizer build with the sanitizer's report), which fails the test.
// `fuzz_replay --still-fails TARGET FILE` runs one input of a fault not mended yet in a child process and
// succeeds only while that child still dies of it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/fuzz/fuzz.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, fuzz::Entry>& targets() {
    static std::map<std::string, fuzz::Entry> all;
    return all;
}

std::vector<fs::path> inputsIn(const fs::path& path) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        for (auto& e : fs::recursive_directory_iterator(path, ec))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.') out.push_back(e.path());
        std::sort(out.begin(), out.end());
    } else if (fs::exists(path, ec)) {
        out.push_back(path);
    }
    return out;
}

}  // namespace

bool fuzz::registerTarget(const char* name, Entry entry) {
    targets()[name] = entry;
    return true;
}

namespace {

std::string readInput(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int stillFails(fuzz::Entry entry, const char* file) {
    const std::string bytes = readInput(file);
    const pid_t child = fork();
    if (child == 0) {
        entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::printf("%s no longer finds a fault: move it to regressions/\n", file);
        return 1;
    }
    std::printf("%s still finds its fault (status %d)\n", file, status);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--still-fails" && targets().count(argv[2]))
        return stillFails(targets()[argv[2]], argv[3]);
    if (argc < 2 || !targets().count(argv[1])) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET PATH... | fuzz_replay --still-fails TARGET FILE\ntargets:");
        for (auto& [name, _] : targets()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const fuzz::Entry entry = targets()[argv[1]];
    entry(reinterpret_cast<const uint8_t*>(""), 0);
    size_t count = 0;
    for (int i = 2; i < argc; ++i)
        for (const fs::path& file : inputsIn(argv[i])) {
            const std::string bytes = readInput(file);
            std::fprintf(stderr, "%s\n", file.string().c_str());
            entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    std::printf("%s: %zu input(s) replayed\n", argv[1], count);
    return 0;
}
