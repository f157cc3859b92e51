#include "engine/store/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"

namespace engine {

namespace fs = std::filesystem;

FileStoreBackend::FileStoreBackend(std::string path) : path_(std::move(path)) {}

std::optional<std::string> FileStoreBackend::load(std::string& error) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool FileStoreBackend::save(const std::string& bytes, std::string& error) {
    fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) {
        error = "cannot write " + tmp + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = "cannot replace " + path_ + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string FileStoreBackend::setAside(const std::string& bytes) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = path_ + ".corrupt-" + std::to_string(stamp);
    std::string aside = base;
    std::error_code ec;
    for (int i = 1; fs::exists(aside, ec); ++i) aside = base + "-" + std::to_string(i);
    std::ofstream out(aside, std::ios::binary);
    out << bytes;
    return aside;
}

Store::Store() = default;
Store::~Store() = default;

std::string Store::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mythquiz";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mythquiz";
    return "./mythquiz-data";
}

std::string Store::serialize(const std::map<std::string, int>& values) {
    nlohmann::json j;
    j["version"] = 1;
    j["ints"] = nlohmann::json::object();
    for (auto& [k, v] : values) j["ints"][k] = v;
    return j.dump(1) + "\n";
}

bool Store::parse(const std::string& bytes, std::map<std::string, int>& out, std::string& error) {
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("ints") || !j["ints"].is_object()) {
        error = "missing the \"ints\" object";
        return false;
    }
    std::map<std::string, int> values;
    for (auto& [k, v] : j["ints"].items()) {
        if (!v.is_number_integer()) {
            error = "the value of \"" + k + "\" is not an integer";
            return false;
        }
        values[k] = v.get<int>();
    }
    out = std::move(values);
    return true;
}

void Store::open(std::unique_ptr<StoreBackend> backend) {
    backend_ = std::move(backend);
    values_.clear();
    std::string error;
    auto bytes = backend_->load(error);
    if (!bytes) {
        if (!error.empty()) {
            // The file is there but could not be read: never write over it. This run keeps its changes in
            // memory only.
            Log::error("Persistent store " + backend_->describe() + ": " + error + "; changes stay in memory");
            backend_.reset();
        }
        return;
    }
    if (!parse(*bytes, values_, error)) {
        std::string aside = backend_->setAside(*bytes);
        Log::error("Persistent store " + backend_->describe() + " is corrupt (" + error + "); set aside as " + aside +
                   ", starting empty");
        values_.clear();
    }
}

int Store::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Store::setInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    persist();
}

bool Store::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Store::deleteKey(const std::string& key) {
    if (values_.erase(key)) persist();
}

void Store::deleteAll() {
    values_.clear();
    persist();
}

void Store::persist() {
    if (!backend_) return;
    std::string error;
    if (!backend_->save(serialize(values_), error))
        Log::error("Persistent store " + backend_->describe() + ": " + error);
}

}  // namespace engine
