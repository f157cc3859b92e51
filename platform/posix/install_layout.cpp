/*
 * Picks the folder the game's content is loaded from. Candidates are tested in a fixed order
 * against one marker file, and the first that passes wins. Those that fail next to the executable
 * are collected for the error message.
 */
#include "platform/posix/install_layout.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace platform::posix {

std::string executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A failed link read gives an empty string, which makes the search skip every location
    // relative to the executable.
    return ec ? std::string() : exe.parent_path().string();
}

bool isContentFolder(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / "scenes" / "build.json", ec);
}

std::string findContentFolder(const ContentSearch& search, std::string& error) {
    // An explicit choice that fails ends the search, so a mistyped folder cannot silently run
    // other content.
    if (!search.given.empty()) {
        if (isContentFolder(search.given)) return search.given;
        error = "no game content in " + search.given + " (it has no scenes/build.json)";
        return {};
    }
    std::vector<std::string> tried;
    const std::string here = executableFolder();
    if (!here.empty()) {
        std::vector<fs::path> candidates{fs::path(here) / "content"};
        if (!search.installed.empty()) candidates.push_back(fs::path(here) / search.installed);
        for (const fs::path& candidate : candidates) {
            // Normalising folds the parent steps: /opt/bin/../share/x becomes /opt/share/x, which
            // also reads better in the error.
            const std::string folder = candidate.lexically_normal().string();
            if (isContentFolder(folder)) return folder;
            tried.push_back(folder);
        }
        // Only a player that still sits where it was built may reach into the source tree; an installed copy
        // must never depend on it.
        std::error_code ec;
        // Compares the folders themselves, not their spelling, so a symlinked path still matches;
        // a build folder that no longer exists counts as no match.
        if (!search.buildFolder.empty() && fs::equivalent(here, search.buildFolder, ec) &&
            isContentFolder(search.buildContent))
            return search.buildContent;
    }
    error = "no game content found (tried";
    for (const std::string& t : tried) error += " " + t;
    error += "); give its folder with --content DIR";
    return {};
}

}  // namespace platform::posix
