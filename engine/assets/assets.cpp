#include "engine/assets/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Width and height from a PNG's IHDR chunk; zeros when the file is not a PNG.
void pngSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
}

}  // namespace

Assets::Assets() {
    registerKind("Sprite", "sprites", ".png", [](const std::string& name, const std::string& path, std::string&) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->path = path;
        pngSize(path, s->width, s->height);
        return std::shared_ptr<const void>(std::move(s));
    });
    registerKind("AudioClip", "audio", ".wav", [](const std::string& name, const std::string& path, std::string&) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->path = path;
        return std::shared_ptr<const void>(std::move(c));
    });
}

Assets::~Assets() = default;

void Assets::setContentRoot(std::string root) {
    root_ = std::move(root);
    if (streamingFolder_.empty()) streamingFolder_ = root_ + "/streaming";
    for (auto& [_, k] : kinds_) {
        k.scanned = false;
        k.paths.clear();
        k.loaded.clear();
    }
}

void Assets::registerKind(const std::string& kind, const std::string& folder, const std::string& extension,
                          Loader loader) {
    kinds_[kind] = Kind{folder, extension, std::move(loader), {}, {}, false};
}

Assets::Kind* Assets::kind(const std::string& name) {
    auto it = kinds_.find(name);
    if (it == kinds_.end()) return nullptr;
    if (!it->second.scanned) scan(it->second);
    return &it->second;
}

void Assets::scan(Kind& k) {
    k.scanned = true;
    std::error_code ec;
    const fs::path dir = fs::path(root_) / k.folder;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != k.extension) continue;
        const std::string name = it->path().stem().string();
        auto [pos, fresh] = k.paths.emplace(name, it->path().string());
        if (!fresh)
            Log::warn("two assets named \"" + name + "\": " + pos->second + " and " + it->path().string() +
                      "; the first is used");
    }
}

std::shared_ptr<const void> Assets::findAny(const std::string& kindName, const std::string& name) {
    Kind* k = kind(kindName);
    if (!k) return nullptr;
    if (auto it = k->loaded.find(name); it != k->loaded.end()) return it->second;
    auto p = k->paths.find(name);
    if (p == k->paths.end()) return nullptr;
    std::string error;
    auto a = k->loader(name, p->second, error);
    if (!a) {
        Log::error(p->second + ": " + error);
        return nullptr;
    }
    k->loaded[name] = a;
    return a;
}

std::vector<std::string> Assets::names(const std::string& kindName) {
    std::vector<std::string> out;
    if (Kind* k = kind(kindName))
        for (auto& [n, _] : k->paths) out.push_back(n);
    return out;
}

SpriteRef Assets::sprite(const std::string& name) { return find<Sprite>(name); }
AudioClipRef Assets::clip(const std::string& name) { return find<AudioClip>(name); }

std::optional<std::string> Assets::textResource(const std::string& path) const {
    // Resource paths never climb out of the resources folder.
    if (path.find("..") != std::string::npos) return std::nullopt;
    std::string text, error;
    if (!readAllText(root_ + "/resources/" + path + ".txt", text, error)) return std::nullopt;
    return text;
}

std::string Assets::archivePath() const { return root_ + "/mythquiz.apk"; }

std::string Assets::streamingAssetsPath() const {
    if (packaged_) return "jar:file://" + archivePath() + "!/assets";
    return streamingFolder_;
}

std::optional<std::string> Assets::fileForUrl(const std::string& url) const {
    const std::string jar = "jar:file://" + archivePath() + "!/assets";
    std::string rel;
    if (url.rfind(jar, 0) == 0) {
        rel = url.substr(jar.size());
        if (rel.find("..") != std::string::npos) return std::nullopt;
        return streamingFolder_ + rel;
    }
    if (url.rfind("file://", 0) == 0) return url.substr(7);
    return std::nullopt;
}

bool readAllText(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "\"" + path + "\" is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Could not find file \"" + path + "\"";
        return false;
    }
    // One sized read: the question banks and scenes are read whole, and this is most of their load time.
    const std::streamoff size = in.tellg();
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(bytes.data(), size);
        if (in.gcount() != size) {
            error = "Could not read file \"" + path + "\"";
            return false;
        }
    }
    text = std::move(bytes);
    return true;
}

std::vector<std::string_view> splitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    lines.reserve(text.size() / 32 + 1);
    size_t start = 0;
    while (start < text.size()) {
        // Line feeds are found fast; a carriage return can only end a line before the next one of them.
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) lf = text.size();
        const size_t cr = text.substr(start, lf - start).find('\r');
        if (cr == std::string_view::npos) {
            lines.push_back(text.substr(start, lf - start));
            start = lf + 1;
            continue;
        }
        lines.push_back(text.substr(start, cr));
        start += cr + 1;
        if (start == lf) ++start;  // "\r\n" is one line end
    }
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    const auto views = splitLineViews(text);
    return {views.begin(), views.end()};
}

bool readAllLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string text;
    if (!readAllText(path, text, error)) return false;
    lines = splitLines(text);
    return true;
}

UrlReader::UrlReader(const Assets& assets, std::string url) : url_(std::move(url)) {
    auto file = assets.fileForUrl(url_);
    worker_ = std::thread([this, file] {
        if (!file)
            error_ = "unsupported URL \"" + url_ + "\"";
        else if (!readAllText(*file, text_, error_))
            error_ = url_ + ": " + error_;
        done_.store(true, std::memory_order_release);
    });
}

UrlReader::~UrlReader() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
