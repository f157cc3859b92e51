// Loading a question bank against reading its bytes: the duel blocks the frame while it loads, so the
// split into rows should cost little beside the read itself (target: under 3x). A bank of 10,000 rows (far
// more than ships) is written to a temporary folder; the program ends with the ratio of each load to the
// plain read.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/player.h"
#include "bench/bench_common.h"
#include "engine/assets/assets.h"
#include "engine/serial/fields.h"
#include "game/duel/question_bank.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_content.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 10000;

struct Bank {
    fs::path folder;
    std::string file;
    engine::Assets assets;
    std::string url;

    Bank() {
        folder = fs::temp_directory_path() / ("mythquiz_bench_bank_" + std::to_string(::getpid()));
        fs::create_directories(folder / "Question");
        file = (folder / "Question" / "Ques1.csv").string();
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kRows; ++i)
            out << "第" << i << "题：小狗会在水里游泳吗？," << (i % 2 ? 'T' : 'F') << ",第" << i
                << "题：月亮自己会发光吗？," << (i % 3 ? 'F' : 'T') << "\n";
        out.close();
        assets.setContent(std::make_shared<platform::posix::FolderContent>(folder.string()));
        assets.setStreamingFolder(folder.string());
        assets.setPackagedArchive(true);
        url = game::duel::joinAssetPath(assets.streamingAssetsPath(), "Question/Ques1.csv");
    }
    ~Bank() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Bank& bank() {
    static Bank b;
    return b;
}

// The bytes alone, into a fresh buffer each time as a load must (a reused buffer would skip the page
// faults that every real load pays).
void BM_ReadBytes(benchmark::State& state) {
    size_t size = 0;
    for (auto _ : state) {
        std::string text, error;
        platform::posix::readFile(bank().file, text, error);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

// What the duel does off the device: the file as lines, then rows.
void BM_LoadFile(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        auto text =
            std::make_shared<const std::string>(std::move(*game::duel::readFileNow(bank().assets, bank().file)));
        auto list = game::duel::buildQuestionList(text, engine::splitLineViews(*text), 4, bank().file);
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    if (rows != kRows) state.SkipWithError("the bank lost rows");
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

// What the duel does on the device: through the URL reader and its thread, then rows.
void BM_LoadUrl(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        std::shared_ptr<const engine::UrlReader> reader = game::duel::readUrlNow(bank().assets, bank().url);
        std::shared_ptr<const std::string> text(reader, &reader->text());
        auto list = game::duel::buildQuestionList(text, game::duel::splitAtLineFeeds(*text), 4, bank().url);
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    if (rows != kRows) state.SkipWithError("the bank lost rows");
}
BENCHMARK(BM_LoadUrl)->Unit(benchmark::kMillisecond);

// The URL reader alone, without rows: what of BM_LoadUrl is the reader's own (its thread and its read).
void BM_UrlReaderOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto reader = game::duel::readUrlNow(bank().assets, bank().url);
        benchmark::DoNotOptimize(reader->text().data());
    }
}
BENCHMARK(BM_UrlReaderOnly)->Unit(benchmark::kMillisecond);

// The true/false duel's own LoadCSV on a live board, as the device runs it: the URL reader, its log of the
// whole file, and the rows.
void BM_QuizManagerLoadCSV(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    app::Player player;
    app::PlayerOptions po;
    po.platform = &platform;
    po.scene = "Game3";
    po.world.streamingFolder = bank().folder.string();
    std::string error;
    if (!player.init(po, error)) return state.SkipWithError("the duel did not load");
    player.frame(1.0 / 60);
    engine::Component* duel = player.engine()->findComponent("QuizManager");
    engine::serial::Fields f = engine::serial::reflect(*duel);
    const auto* load = f.findMethod("LoadCSV", 0);
    if (!load) return state.SkipWithError("no LoadCSV");
    for (auto _ : state) load->invoke({}, nullptr, error);
    state.counters["rows"] = static_cast<double>(f.find("questions")->ref.size());
}
BENCHMARK(BM_QuizManagerLoadCSV)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using bench::kMillis;
    return bench::main(
        argc, argv,
        {
            {"QuizManager.LoadCSV, 10,000 rows (device)", "BM_QuizManagerLoadCSV", "BM_ReadBytes", kMillis},
            {"rows from a file (the desktop's read)", "BM_LoadFile", "BM_ReadBytes", kMillis},
            {"rows through the URL reader (the device's read)", "BM_LoadUrl", "BM_ReadBytes", kMillis},
            {"the URL reader alone", "BM_UrlReaderOnly", "BM_ReadBytes", kMillis},
        });
}
