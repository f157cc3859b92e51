// The persistent store at its size limit: opening it, one change written through to disk, and a start on a
// store far past the limit (a 100 MB file, sparse so that making it costs nothing), which is set aside
// without being read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/store/store.h"
#include "platform/posix/file_store.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        char pattern[] = "/tmp/mythquiz-bench-store-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string store() const { return (path / "prefs.json").string(); }
};

// A store of short keys just under the limit: some thirty thousand of them.
std::string fullStore() {
    std::string text = "{\"version\":1,\"ints\":{";
    for (int i = 0; text.size() < engine::Store::kMaxBytes - 64; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i % 7);
    return text + "}}";
}

void BM_OpenFullStore(benchmark::State& state) {
    Folder folder;
    std::ofstream(folder.store(), std::ios::binary) << fullStore();
    for (auto _ : state) {
        engine::Store store;
        store.open(std::make_unique<platform::posix::FileStoreBackend>(folder.store()));
        benchmark::DoNotOptimize(store.all().size());
    }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond);

// One change, serialised, written, flushed and renamed into place.
void BM_WriteFullStore(benchmark::State& state) {
    Folder folder;
    std::ofstream(folder.store(), std::ios::binary) << fullStore();
    engine::Store store;
    store.open(std::make_unique<platform::posix::FileStoreBackend>(folder.store()));
    int value = 0;
    for (auto _ : state) store.setInt("key0", ++value);
}
BENCHMARK(BM_WriteFullStore)->Unit(benchmark::kMillisecond);

// The game's own store: a handful of unlock keys.
void BM_WriteSmallStore(benchmark::State& state) {
    Folder folder;
    engine::Store store;
    store.open(std::make_unique<platform::posix::FileStoreBackend>(folder.store()));
    for (const char* key : {"Game1", "Game2", "Game3", "Game4", "HasBeenShowChestPanel"}) store.setInt(key, 1);
    int value = 0;
    for (auto _ : state) store.setInt("Game2", ++value);
}
BENCHMARK(BM_WriteSmallStore)->Unit(benchmark::kMillisecond);

void BM_OpenHundredMegabyteStore(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(folder.store().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::ftruncate(fd, 100 << 20) != 0) state.SkipWithError("cannot make the file");
        ::close(fd);
        state.ResumeTiming();
        engine::Store store;
        store.open(std::make_unique<platform::posix::FileStoreBackend>(folder.store()));
        benchmark::DoNotOptimize(store.all().size());
    }
}
BENCHMARK(BM_OpenHundredMegabyteStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
