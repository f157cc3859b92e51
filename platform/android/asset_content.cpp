/*
 * Resolves a content path or package URL to an asset name and reads that asset through the
 * AssetReader. assetName strips the prefix first and checks the parts afterwards, so the check
 * applies to the very name the reader receives.
 */
#include "platform/android/asset_content.h"

#include <string_view>

namespace platform::android {

namespace {

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A name inside assets/: parts separated by '/', none empty, "." or "..".
bool insidePackage(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        // For "a/b.csv" the first pass takes "a" and moves start to 2, and the second takes the
        // rest. A trailing slash leaves an empty last part, which is refused.
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

AssetContent::AssetContent(std::shared_ptr<const AssetReader> reader, std::string archivePath, std::string root)
    : reader_(std::move(reader)), archive_(std::move(archivePath)), root_(std::move(root)) {}

std::optional<std::string> AssetContent::assetName(const std::string& path) const {
    std::string_view name = path;
    const std::string url = "jar:file://" + archive_ + "!/assets/";
    // A URL into another archive becomes an empty name, which insidePackage refuses.
    if (startsWith(name, "jar:"))
        name = startsWith(name, url) ? name.substr(url.size()) : std::string_view();
    else if (startsWith(name, kStreamingFolder))
        name.remove_prefix(std::string_view(kStreamingFolder).size());
    if (!insidePackage(name)) return std::nullopt;
    return std::string(name);
}

bool AssetContent::read(const std::string& path, std::string& bytes, std::string& error) const {
    const std::optional<std::string> name = assetName(path);
    // The comma expression fills in error and then returns false.
    if (!name) return error = "\"" + path + "\" is not in the package", false;
    if (!reader_) return error = "no assets to read \"" + *name + "\" from", false;
    return reader_->read(*name, bytes, error);
}

}  // namespace platform::android
