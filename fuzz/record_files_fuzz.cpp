// The record files of the data folder as the game reads them from disk, beyond their text
// (which record_file_fuzz covers): the needles' pimple sites ("PiPo.rec", read, drawn from and
// saved as the pimple needle does at a level's start), the level rewards ("lrewd.rec", read when
// a reward is first asked for) and the unlocked models ("usm.rec", read with the tables). The
// first input byte picks the file, the second the number of pimple sites; the rest is the file.
// A file that does not read whole is kept aside byte for byte and replaced by what could be read;
// a good one is left as it is; what was read is what the game then uses, saves and reads again,
// with no copy kept aside the second time; a stale temporary file of a cut-off save is removed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGameProcess.h"
#include "src/data/GameData.h"
#include "src/data/RecordCodec.h"
#include "src/tools/PimpleSiteRecord.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& pPath, std::string_view pBytes) {
    std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
    out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
}

fs::path DataFile(const char* pName) {
    return fs::path(oto::Application::persistentDataPath()) / pName;
}

void PimpleSites(std::string_view pText, int pSiteCount) {
    const fs::path path = DataFile(PimpleSiteRecord::kFileName);
    const std::string aside = path.string() + ".corrupt-1";
    WriteFile(path, pText);
    std::vector<int> parsed;
    std::string problem;
    const bool parses = PimpleSiteRecord::Parse(pText, parsed, problem);

    std::vector<int> free = PimpleSiteRecord::Load(path.string(), pSiteCount);
    OTO_FUZZ_CHECK(fs::exists(aside) == !parses);
    if (!parses) {
        OTO_FUZZ_CHECK(!problem.empty() && free.empty() && ReadFile(aside) == pText);
    }
    // The sites kept are the parsed ones in their order, less those out of range or repeated.
    std::vector<int> kept;
    std::set<int> seen;
    for (int site : parsed) {
        if (site >= 0 && site < pSiteCount && seen.insert(site).second) kept.push_back(site);
    }
    OTO_FUZZ_CHECK(free == kept);

    // A level's draw, as the pimple needle makes it.
    const int count = oto::Random::Range(2, 4);
    const std::vector<int> chosen = PimpleSiteRecord::Choose(free, pSiteCount, count);
    OTO_FUZZ_CHECK(static_cast<int>(chosen.size()) == std::min(count, pSiteCount));
    const std::set<int> chosenSet(chosen.begin(), chosen.end());
    OTO_FUZZ_CHECK(chosenSet.size() == chosen.size());
    for (int site : chosen) {
        OTO_FUZZ_CHECK(site >= 0 && site < pSiteCount);
        OTO_FUZZ_CHECK(std::find(free.begin(), free.end(), site) == free.end());
    }
    OTO_FUZZ_CHECK(PimpleSiteRecord::Save(path.string(), free));
    OTO_FUZZ_CHECK(ReadFile(path) == PimpleSiteRecord::Format(free));
    OTO_FUZZ_CHECK(PimpleSiteRecord::Load(path.string(), pSiteCount) == free);
    OTO_FUZZ_CHECK(!fs::exists(path.string() + ".corrupt-2"));
    OTO_FUZZ_CHECK(parses || fs::exists(aside));
}

void LevelRewards(std::string_view pText) {
    const fs::path path = DataFile(GameData::LevelRewardFile + 1);
    const std::string aside = path.string() + ".corrupt-1";
    WriteFile(path, pText);
    WriteFile(path.string() + ".tmp", "{\"1\":");
    RecordCodec::LevelRewards expected;
    const RecordCodec::Check check = RecordCodec::ParseLevelRewards(pText, expected);

    // The first reward asked for reads the file.
    OTO_FUZZ_CHECK(GameData::Instance().GetLevelRewrad(0) == (expected.contains(0) ? expected[0] : 0));
    for (const auto& [level, coins] : expected) OTO_FUZZ_CHECK(GameData::Instance().GetLevelRewrad(level) == coins);
    OTO_FUZZ_CHECK(!fs::exists(path.string() + ".tmp"));
    if (check.Result == RecordCodec::Status::Good) {
        OTO_FUZZ_CHECK(!fs::exists(aside) && ReadFile(path) == pText);
    } else {
        OTO_FUZZ_CHECK(fs::exists(aside) && ReadFile(aside) == pText);
        OTO_FUZZ_CHECK(ReadFile(path) == RecordCodec::WriteLevelRewards(expected));
    }
    // A level's reward added is saved with the others and read back by the next launch.
    const int level = expected.empty() ? 1 : expected.rbegin()->first == 2147483647 ? 1 : expected.rbegin()->first + 1;
    GameData::Instance().AddLevelReward(level, 77);
    expected[level] = 77;
    GameData::ResetInstance();
    for (const auto& [number, coins] : expected) OTO_FUZZ_CHECK(GameData::Instance().GetLevelRewrad(number) == coins);
    RecordCodec::LevelRewards stored;
    OTO_FUZZ_CHECK(RecordCodec::ParseLevelRewards(ReadFile(path), stored).Result == RecordCodec::Status::Good);
    OTO_FUZZ_CHECK(stored == expected);
    OTO_FUZZ_CHECK(!fs::exists(path.string() + ".corrupt-2"));
}

void UnlockedModels(std::string_view pText) {
    const fs::path path = DataFile(GameData::UnlockedModelFile + 1);
    const std::string aside = path.string() + ".corrupt-1";
    WriteFile(path, pText);
    std::vector<ModelGld> expected;
    const RecordCodec::Check check = RecordCodec::ParseModels(pText, expected);

    GameData::Instance().InitGLD();
    const std::vector<ModelGld> unlocked = GameData::Instance().UnlockedModels;
    // Nothing the player had unlocked is lost; the defaults may come on top.
    for (const ModelGld& model : expected) OTO_FUZZ_CHECK(GameData::Instance().IsModelUnlocked(model));
    OTO_FUZZ_CHECK(fs::exists(aside) == (check.Result != RecordCodec::Status::Good));
    if (fs::exists(aside)) OTO_FUZZ_CHECK(ReadFile(aside) == pText);
    std::vector<ModelGld> stored;
    OTO_FUZZ_CHECK(RecordCodec::ParseModels(ReadFile(path), stored).Result == RecordCodec::Status::Good);
    OTO_FUZZ_CHECK(stored == unlocked);

    GameData::ResetInstance();
    GameData::Instance().InitGLD();
    OTO_FUZZ_CHECK(GameData::Instance().UnlockedModels == unlocked);
    OTO_FUZZ_CHECK(!fs::exists(path.string() + ".corrupt-2"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool ready = [] {
        FuzzGameProcess::SetUpOnce(OTO_FUZZ_RESOURCE_DIR);
        return true;
    }();
    (void)ready;
    if (pSize < 2) return 0;
    const std::string_view text(reinterpret_cast<const char*>(pData) + 2, pSize - 2);
    FuzzGameProcess game;
    switch (pData[0] % 3) {
        case 0:
            PimpleSites(text, pData[1] % 24);
            break;
        case 1:
            LevelRewards(text);
            break;
        default:
            UnlockedModels(text);
            break;
    }
    return 0;
}
