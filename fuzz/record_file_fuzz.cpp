// Any bytes as either record file (level rewards, unlocked models): reading must never crash or
// throw, and whatever was read, written back, must read again as a good record with the same
// content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "src/data/RecordCodec.h"

namespace {

void Check(bool pOk) {
    if (!pOk) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    RecordCodec::LevelRewards rewards;
    const auto rewardCheck = RecordCodec::ParseLevelRewards(text, rewards);
    if (rewardCheck.Result == RecordCodec::Status::Invalid) {
        Check(rewards.empty());
    }
    RecordCodec::LevelRewards rewardsAgain;
    Check(RecordCodec::ParseLevelRewards(RecordCodec::WriteLevelRewards(rewards), rewardsAgain).Result ==
          RecordCodec::Status::Good);
    Check(rewardsAgain == rewards);

    std::vector<ModelGld> models;
    const auto modelCheck = RecordCodec::ParseModels(text, models);
    if (modelCheck.Result == RecordCodec::Status::Invalid) {
        Check(models.empty());
    }
    std::vector<ModelGld> modelsAgain;
    Check(RecordCodec::ParseModels(RecordCodec::WriteModels(models), modelsAgain).Result ==
          RecordCodec::Status::Good);
    Check(modelsAgain == models);
    return 0;
}
