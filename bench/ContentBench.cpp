// ContentBench.cpp -- what start-up pays for the shipped content folder: the whole load with its
// checks, and the JSON reading alone (texts already in memory) against nlohmann's own parser.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/JsonDocument.hpp"
#include "engine/io/RegularFile.hpp"
#include "game/content/ContentLoader.hpp"

namespace {

// The texts of the files the loader reads (the schemas are for editors).
std::vector<std::string> ContentTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MILLINER_CONTENT_DIR)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "schemas") continue;
        std::string error;
        if (auto text = engine::RegularFile::Read(entry.path(), error)) texts.push_back(std::move(*text));
    }
    return texts;
}

std::int64_t Bytes(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    return static_cast<std::int64_t>(bytes);
}

void BM_ContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        game::ContentDiagnostics diagnostics;
        auto content = game::ContentLoader::Load(MILLINER_CONTENT_DIR, diagnostics);
        if (!content) {
            state.SkipWithError("the shipped content did not load");
            return;
        }
        benchmark::DoNotOptimize(content.get());
    }
}
BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMicrosecond);

void BM_ContentJsonParse(benchmark::State& state) {
    const std::vector<std::string> texts = ContentTexts();
    for (auto _ : state)
        for (const std::string& text : texts) {
            std::string error;
            auto doc = engine::JsonDocument::Parse(text, error);
            benchmark::DoNotOptimize(doc);
            if (doc) engine::JsonDocument::Release(*doc);
        }
    state.SetBytesProcessed(state.iterations() * Bytes(texts));
}
BENCHMARK(BM_ContentJsonParse)->Unit(benchmark::kMicrosecond);

// The yardstick: nlohmann's parser with no limits checked and its own destructor.
void BM_ContentJsonParseNlohmann(benchmark::State& state) {
    const std::vector<std::string> texts = ContentTexts();
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * Bytes(texts));
}
BENCHMARK(BM_ContentJsonParseNlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
