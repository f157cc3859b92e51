/*
 * Chooses a byte limit from the end of a file's path and words the refusal for a file that exceeds
 * it. Both functions work only on their arguments and constant data; comparing the size with the
 * limit is left to the caller.
 */
#include "engine/assets/content_limits.h"

namespace engine {

namespace {

constexpr size_t kMiB = size_t{1} << 20;

struct KindByExtension {
    std::string_view extension;
    ContentLimit limit;
};

constexpr KindByExtension kKinds[] = {
    {".json", {"a scene", 16 * kMiB}},  // scenes, prefabs, controllers, the build list
    {".csv", {"a question bank", 64 * kMiB}},
    {".txt", {"a text", 32 * kMiB}},  // the privacy lists, a package's listing
    {".png", {"a picture", 32 * kMiB}},
    {".wav", {"a sound", 64 * kMiB}},
};

constexpr ContentLimit kOther{"a content file", 64 * kMiB};

}  // namespace

ContentLimit contentLimit(std::string_view path) {
    // The match is case-sensitive: "a.png" gets 32 MiB, while "a.PNG" matches no entry and gets
    // kOther's 64 MiB.
    for (const KindByExtension& k : kKinds)
        if (path.size() >= k.extension.size() && path.substr(path.size() - k.extension.size()) == k.extension)
            return k.limit;
    return kOther;
}

std::string tooLargeMessage(const std::string& path, unsigned long long size, const ContentLimit& limit) {
    return "\"" + path + "\" is " + std::to_string(size) + " bytes, more than " + limit.kind + " may be (" +
           std::to_string(limit.most) + ")";
}

}  // namespace engine
