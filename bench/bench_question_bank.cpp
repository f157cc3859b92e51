// Loading a question bank against reading its bytes: the duel blocks the frame while it loads, so the
// split into rows should cost little beside the read itself. A bank of 10,000 rows (far more than ships)
// is written to a temporary folder; the program ends with the ratio of each load to the plain read.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "game/duel/question_bank.h"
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
        url = duel::joinAssetPath(assets.streamingAssetsPath(), "Question/Ques1.csv");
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
        auto text = std::make_shared<const std::string>(std::move(*duel::readFileNow(bank().assets, bank().file)));
        auto list = duel::buildQuestionList(text, engine::splitLineViews(*text), 4, bank().file);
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
        std::shared_ptr<const engine::UrlReader> reader = duel::readUrlNow(bank().assets, bank().url);
        std::shared_ptr<const std::string> text(reader, &reader->text());
        auto list = duel::buildQuestionList(text, duel::splitAtLineFeeds(*text), 4, bank().url);
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    if (rows != kRows) state.SkipWithError("the bank lost rows");
}
BENCHMARK(BM_LoadUrl)->Unit(benchmark::kMillisecond);

// The URL reader alone, without rows: what of BM_LoadUrl is the reader's own (its thread and its read).
void BM_UrlReaderOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto reader = duel::readUrlNow(bank().assets, bank().url);
        benchmark::DoNotOptimize(reader->text().data());
    }
}
BENCHMARK(BM_UrlReaderOnly)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto read = reporter.times.find("BM_ReadBytes");
    if (read == reporter.times.end() || read->second <= 0) return 0;
    for (const char* load : {"BM_LoadFile", "BM_LoadUrl", "BM_UrlReaderOnly"}) {
        auto it = reporter.times.find(load);
        if (it == reporter.times.end()) continue;
        std::printf("%s / BM_ReadBytes: %.2fx%s\n", load, it->second / read->second,
                    std::string_view(load) == "BM_UrlReaderOnly" ? "" : " (target < 3x)");
    }
    return 0;
}
