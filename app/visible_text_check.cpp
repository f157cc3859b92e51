/*
 * Walks a fixed table of content subfolders, gathers the files with each folder's ending at any
 * depth, and passes them line by line to templateLeftover. That function judges one line alone,
 * and its empty result means nothing was found, so a place split over two lines is seen as two
 * halves. No state is kept between calls.
 */
#include "app/visible_text_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {

namespace fs = std::filesystem;

// Where the player's texts live, by folder and file ending.
struct TextFolder {
    const char* folder;
    // Compared exactly, dot and case included: a file ending in ".TXT" is not read.
    const char* extension;
};
constexpr TextFolder kTextFolders[] = {
    {"resources", ".txt"}, {"streaming", ".csv"}, {"scenes", ".json"}, {"prefabs", ".json"}};

// Words that only a note to the publisher uses: what the publisher must do, and before what.
constexpr const char* kPublisherNotes[] = {"发布方须", "发布方需", "发布方应", "请发布方", "格式同上", "上架前"};

constexpr std::string_view kOpen = "【";
constexpr std::string_view kClose = "】";

}  // namespace

std::string templateLeftover(const std::string& line) {
    if (const size_t open = line.find(kOpen); open != std::string::npos) {
        // Searched from the opening bracket on, so a closing one earlier in the line is not paired
        // with it. In UTF-8 each bracket takes 3 bytes: "A【x】B" gives open 1, close 5, end 8, and
        // the message quotes "【x】". Without a closing bracket the rest of the line is quoted.
        const size_t close = line.find(kClose, open);
        const size_t end = close == std::string::npos ? line.size() : close + kClose.size();
        return "a place left to fill in: " + line.substr(open, end - open);
    }
    if (line.find(kClose) != std::string::npos) return "a place left to fill in: 】";
    for (const char* note : kPublisherNotes)
        if (line.find(note) != std::string::npos) return std::string("a note to the publisher: ") + note;
    return {};
}

std::vector<std::string> findTemplateLeftovers(const std::string& contentRoot) {
    std::vector<std::string> problems;
    for (const TextFolder& where : kTextFolders) {
        const fs::path folder = fs::path(contentRoot) / where.folder;
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
             it.increment(error))
            if (it->is_regular_file(error) && it->path().extension() == where.extension) files.push_back(it->path());
        // Directory iteration has no specified order; sorting keeps the report the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string name = file.lexically_relative(contentRoot).generic_string();
            if (!in) {
                problems.push_back(name + ": cannot be read");
                continue;
            }
            std::string line;
            // Numbers start at 1, as editors count. A line adds one problem at most, since
            // templateLeftover returns its first finding.
            for (int number = 1; std::getline(in, line); ++number)
                if (const std::string what = templateLeftover(line); !what.empty())
                    problems.push_back(name + ":" + std::to_string(number) + ": " + what);
        }
    }
    return problems;
}

}  // namespace app
