// Loading the designers' tables and the language text, as the game does at every start of the
// game scene: the whole of it should stay well under 5 ms in a release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "src/data/GameData.h"
#include "src/data/GameGldBase.h"
#include "src/data/GameLocalization.h"
#include "src/data/TableChecker.h"

namespace {

// The loaders warn once per table; the timings are what counts here. Every benchmark reads
// the shipped resources, and the game data writes its decoration record into a scratch folder.
void Prepare() {
    static const bool prepared = [] {
        const auto folder = std::filesystem::temp_directory_path() / "oto_tables_bench";
        std::filesystem::create_directories(folder);
        return oto::Application::ChooseDataFolder(folder.string());
    }();
    (void)prepared;
    oto::Debug::SetStderrEnabled(false);
    oto::Resources::SetRoot(OTO_DEFAULT_RESOURCE_DIR);
}

std::string TableText(const char* pPath) {
    auto asset = oto::Resources::LoadText(pPath);
    return asset ? asset->text : std::string();
}

void ParseTable(benchmark::State& state, const char* pPath) {
    Prepare();
    const std::string text = TableText(pPath);
    if (text.empty()) state.SkipWithError("the table is missing");
    for (auto _ : state) {
        auto rows = GameGldBase::Parse(text);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ParseCombTable(benchmark::State& state) {
    ParseTable(state, GameData::CombTablePath);
}
void BM_ParseLevelTable(benchmark::State& state) {
    ParseTable(state, GameData::LevelTablePath);
}
void BM_ParseModelTable(benchmark::State& state) {
    ParseTable(state, GameData::ModelTablePath);
}

// The three tables from disk through the resource system, as the loaders read them.
void BM_InitThreeTables(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        oto::Resources::ClearCache();
        GameGldBase comb;
        GameGldBase level;
        GameGldBase model;
        comb.Init(GameData::CombTablePath);
        level.Init(GameData::LevelTablePath);
        model.Init(GameData::ModelTablePath);
        benchmark::DoNotOptimize(comb.All.data());
        benchmark::DoNotOptimize(level.All.data());
        benchmark::DoNotOptimize(model.All.data());
    }
}

// The game data's full table load: read, parse and index all three, with the decoration record.
void BM_InitGLD(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        oto::Resources::ClearCache();
        GameData::ResetInstance();
        GameData::Instance().InitGLD();
        benchmark::DoNotOptimize(GameData::Instance().MaxLevel());
    }
    GameData::ResetInstance();
}

// One language text from disk, made current.
void BM_LoadLanguageText(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        oto::Resources::ClearCache();
        GameLocalization::Reset();
        benchmark::DoNotOptimize(GameLocalization::Load("language_zh_hans"));
    }
    GameLocalization::Reset();
}

// What a start of the game scene pays: the full table load and the player's language text.
void BM_TablesAndTextAtStart(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        oto::Resources::ClearCache();
        GameData::ResetInstance();
        GameLocalization::Reset();
        GameData::Instance().InitGLD();
        benchmark::DoNotOptimize(GameLocalization::Load("language_zh_hans"));
    }
    GameData::ResetInstance();
    GameLocalization::Reset();
}

// The designers' checker over the shipped content (every table and all ten texts).
void BM_CheckShippedContent(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        auto problems = TableChecker::CheckFolder(OTO_DEFAULT_RESOURCE_DIR);
        benchmark::DoNotOptimize(problems);
    }
}

}  // namespace

BENCHMARK(BM_ParseCombTable);
BENCHMARK(BM_ParseLevelTable);
BENCHMARK(BM_ParseModelTable);
BENCHMARK(BM_InitThreeTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitGLD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLanguageText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablesAndTextAtStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckShippedContent)->Unit(benchmark::kMicrosecond);
