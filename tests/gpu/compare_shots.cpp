// Compares every screenshot of a reference folder with the one of the same name in another folder: a
// picture passes when at most 1 % of its pixels differ (tests/support/shot_compare.h says how). Sizes must be
// equal: a turned screen read back at its old width fails.
//
//   mythquiz_compare_shots REFERENCE_DIR OTHER_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/shot_compare.h"

namespace {

constexpr double kMostDiffering = 0.01;  // of a picture's pixels

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REFERENCE_DIR OTHER_DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[1], ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::fprintf(stderr, "no screenshots in %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    double worst = 0;
    std::string worstName;
    for (const std::string& name : names) {
        testing_support::Picture a, b;
        if (!a.read(std::string(argv[1]) + "/" + name) || !b.read(std::string(argv[2]) + "/" + name)) {
            std::printf("%s: missing or unreadable (%s)\n", name.c_str(), IMG_GetError());
            ++failed;
            continue;
        }
        if (a.w != b.w || a.h != b.h) {
            std::printf("%s: %dx%d, the reference is %dx%d\n", name.c_str(), b.w, b.h, a.w, a.h);
            ++failed;
            continue;
        }
        const double d = testing_support::differingShare(a, b);
        if (d > worst) worst = d, worstName = name;
        if (d > kMostDiffering) {
            std::printf("%s: %.2f %% of the pixels differ\n", name.c_str(), d * 100);
            ++failed;
        }
    }
    std::printf("%zu screenshots, %d differ; the most: %.2f %% (%s)\n", names.size(), failed, worst * 100,
                worstName.c_str());
    return failed == 0 ? 0 : 1;
}
