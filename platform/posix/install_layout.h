// PLATFORM      desktop (Linux): where an installed player finds the content that ships with it.
//
// IMPLEMENTS    the folder of the running executable (/proc/self/exe) and the content search: a folder given
//               on the command line, else content/ next to the executable (an unpacked copy), else
//               ../share/mythquiz/content beside its bin/ folder (cmake --install), else, for a player still in
//               the folder it was built in, the source tree's content.
//
// LIMITATIONS   Without /proc the executable's folder is unknown and only the given folder is tried.
//
// DEPENDENCIES  std::filesystem; Linux's /proc.
#pragma once

#include <string>
#include <vector>

namespace platform::posix {

// The running executable's folder, canonical; empty when it cannot be found.
std::string executableFolder();

// Whether a folder holds the game's content (its build list).
bool isContentFolder(const std::string& folder);

struct ContentSearch {
    std::string given;         // from the command line; when set it must hold content, nothing else is tried
    std::string installed;     // where an install puts the content, relative to the executable's folder
    std::string buildFolder;   // the folder the player was built in
    std::string buildContent;  // the source tree's content, for a player that still runs from buildFolder
};

// The content folder to run with; empty with `error` naming every folder tried when none holds content.
std::string findContentFolder(const ContentSearch& search, std::string& error);

}  // namespace platform::posix
