// Packaged content: sprites and clips by name, text resources by path, the packaged-assets ("streaming")
// folder and the URL reader that reads from it. Everything is read through the platform's content source
// (engine/assets/content_source.h): a folder on the desktop and in tests, the package elsewhere.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/content_source.h"
#include "engine/assets/sprite.h"

namespace engine {

class Assets {
public:
    Assets();
    ~Assets();
    // The loaders resolve through the Assets that holds them.
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // Points every lookup at a content source (holding sprites/, audio/, anims/, resources/, streaming/,
    // scenes/). Until one is set nothing is found and every read fails.
    void setContent(std::shared_ptr<const ContentSource> source);
    const std::shared_ptr<const ContentSource>& content() const { return source_; }
    // The content root as the game sees it (the folder's path on the desktop).
    const std::string& contentRoot() const { return root_; }
    // A content-relative path as the game sees it: the root joined with it.
    std::string path(const std::string& relative) const;
    // Reads a file whole through the content source: a path under the root, a content-relative one, or a
    // plain file path where the platform has files.
    bool read(const std::string& path, std::string& bytes, std::string& error) const;
    // The path as the content source takes it: relative to the root when it lies under it.
    std::string sourcePath(const std::string& path) const;

    SpriteRef sprite(const std::string& name);
    AudioClipRef clip(const std::string& name);
    // Any registered kind by name ("Sprite", "AudioClip", "AnimatorController", ...); null when unknown.
    std::shared_ptr<const void> findAny(const std::string& kind, const std::string& name);
    template <class T>
    std::shared_ptr<const T> find(const std::string& name) {
        return std::static_pointer_cast<const T>(findAny(T::kAssetKind, name));
    }
    // A further kind of asset: files under content/<folder> with the extension, loaded on first use. The
    // loader is given the file's path as `path()` makes it; it reads the bytes through `read`.
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name, const std::string& path,
                                                             std::string& error)>;
    void registerKind(const std::string& kind, const std::string& folder, const std::string& extension, Loader loader);
    // Names of every asset of a kind (for --check).
    std::vector<std::string> names(const std::string& kind);

    // The text resource at content/resources/<path>.txt (path without extension), or none. Line ends come
    // as "\n" whatever the file holds; a leading byte-order mark is dropped.
    std::optional<std::string> textResource(const std::string& path) const;
    // Reads text resources from another folder (fixtures with a resource missing); empty: content/resources.
    void setResourcesFolder(std::string folder) { resourcesFolder_ = std::move(folder); }

    // The packaged-assets folder as the game sees it: a plain folder path, or on a (simulated) device the
    // "jar:file://<archive>!/assets" form that only the URL reader can open.
    std::string streamingAssetsPath() const;
    void setStreamingFolder(std::string folder) { streamingFolder_ = std::move(folder); }
    const std::string& streamingFolder() const { return streamingFolder_; }
    void setPackagedArchive(bool packaged) { packaged_ = packaged; }
    // Where the game may write (the store's folder).
    std::string dataPath() const { return dataPath_; }
    void setDataPath(std::string p) { dataPath_ = std::move(p); }

    // Maps a file:// or jar:file://<archive>!/assets/... URL to the path it reads through the content source;
    // none for anything else, and for an archive path that climbs out of the packaged-assets folder.
    std::optional<std::string> pathForUrl(const std::string& url) const;
    // The installed package archive: the content source's, or on a simulated device one inside the root.
    std::string archivePath() const;

private:
    struct Kind {
        std::string folder, extension;
        Loader loader;
        std::map<std::string, std::string> paths;  // name -> path (as path() makes it)
        std::map<std::string, std::shared_ptr<const void>> loaded;
        bool scanned = false;
    };
    Kind* kind(const std::string& name);
    void scan(Kind& k);
    std::vector<std::string> listFolder(const std::string& folder) const;

    std::shared_ptr<const ContentSource> source_;
    std::string root_;
    std::string streamingFolder_;
    std::string resourcesFolder_;
    std::string dataPath_;
    bool packaged_ = false;
    std::map<std::string, Kind> kinds_;
};

// Splits text into UTF-8 lines: a leading byte-order mark dropped; "\n", "\r\n" and "\r" all end a line.
std::vector<std::string> splitLines(const std::string& text);
// The same lines as views into the text (no copies; the text must outlive them).
std::vector<std::string_view> splitLineViews(std::string_view text);

// Reads a URL in the background; the caller polls isDone(). Where the content source reads in the
// foreground (no threads on the platform) the read is complete when the constructor returns.
class UrlReader {
public:
    UrlReader(const Assets& assets, std::string url);
    ~UrlReader();
    UrlReader(const UrlReader&) = delete;
    UrlReader& operator=(const UrlReader&) = delete;
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once done: the bytes, or an error text (empty on success).
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    void readNow(const ContentSource* source, const std::optional<std::string>& path);

    std::string url_;
    std::string text_, error_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace engine
