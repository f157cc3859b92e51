// A fresh folder under /tmp for one test, removed with everything in it (also after a test made it
// read-only).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "mythquiz-test") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace testing_support
