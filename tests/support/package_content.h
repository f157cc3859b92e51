// A content package that is no folder, as an Android or browser build hands it to the engine: files held in
// memory under content-relative paths, no listing but its files.txt, no threads, an installed archive of
// its own. It records every path it is asked for and the thread that asked.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content_source.h"

namespace testing_support {

class PackageContent : public engine::ContentSource {
public:
    std::map<std::string, std::string> files;
    std::string archive = "/data/app/org.mythquiz/base.apk";

    // Every file below a folder, and the listing a packager writes.
    static std::shared_ptr<PackageContent> of(const std::string& folder) {
        auto p = std::make_shared<PackageContent>();
        std::string listing;
        for (auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = e.path().lexically_relative(folder).generic_string();
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            p->files[rel] = ss.str();
            listing += rel + "\n";
        }
        p->files[kListingFile] = listing;
        return p;
    }

    std::string root() const override { return {}; }
    bool read(const std::string& path, std::string& bytes, std::string& error) const override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            asked_.push_back({path, std::this_thread::get_id()});
        }
        auto it = files.find(path);
        if (it == files.end()) return error = "not in the package: " + path, false;
        bytes = it->second;
        return true;
    }
    bool readsInBackground() const override { return false; }
    std::string archivePath() const override { return archive; }

    struct Asked {
        std::string path;
        std::thread::id thread;
    };
    std::vector<Asked> asked() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<Asked> asked_;
};

}  // namespace testing_support
