// The level-reward record at 100k entries (a player far beyond the tables): writing and reading
// it take time in proportion to its size, so a level's end stays quick however long one plays.
#include <benchmark/benchmark.h>

#include <string>

#include "src/data/RecordCodec.h"

namespace {

RecordCodec::LevelRewards ManyRewards(int pCount) {
    RecordCodec::LevelRewards rewards;
    for (int level = 1; level <= pCount; ++level) rewards[level] = 20 + 3 * (level % 97);
    return rewards;
}

void WriteLevelRewards(benchmark::State& state) {
    const RecordCodec::LevelRewards rewards = ManyRewards(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = RecordCodec::WriteLevelRewards(rewards);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Every entry was written: "level":reward, with its comma.
    if (bytes < rewards.size() * 6) state.SkipWithError("the record is too short");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WriteLevelRewards)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

void ReadLevelRewards(benchmark::State& state) {
    const RecordCodec::LevelRewards rewards = ManyRewards(static_cast<int>(state.range(0)));
    const std::string text = RecordCodec::WriteLevelRewards(rewards);
    RecordCodec::LevelRewards back;
    for (auto _ : state) {
        const RecordCodec::Check check = RecordCodec::ParseLevelRewards(text, back);
        if (check.Result != RecordCodec::Status::Good) state.SkipWithError("the record did not read back");
    }
    if (back != rewards) state.SkipWithError("the record read back differs");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadLevelRewards)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
