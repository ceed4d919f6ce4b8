// The simulated analytics SDK: nothing is recorded before UMConfigure.init; after it every
// MobclickAgent call is one JSON line in analytics.jsonl in the data folder, with the game time.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

// Calls the analytics classes by name through a simulated Java runtime, then reads back the file
// they leave in a temporary data folder. Init must succeed with a key before anything is written,
// so the tests look at calls made on both sides of it. Game time is moved by hand, which lets
// whole lines be compared, time stamps included.
constexpr const char* kConfigure = "com.umeng.commonsdk.UMConfigure";
constexpr const char* kAgent = "com.umeng.analytics.MobclickAgent";

class SimAnalyticsSdkTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "oto_sim_analytics_XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and `folder` can be
        // set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_TRUE(Application::ChooseDataFolder(folder.string()));
        Time::Reset();
        runtime = std::make_shared<SimJavaRuntime>(1);
        RegisterAnalyticsSdk(*runtime);
        activity = runtime->currentActivity();
    }
    void TearDown() override {
        // The runtime goes first and the data folder is pointed elsewhere before the directory is
        // deleted. The error_code overload keeps a failed removal from throwing out of TearDown.
        runtime.reset();
        Application::ChooseDataFolder(".");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A file that does not exist gives an empty list. Parsing without exceptions turns a malformed
    // line into a discarded value, which then fails the comparison instead of ending the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
    JavaResult Init(const std::string& appKey) {
        return runtime->CallStatic(kConfigure, "init",
                                   {activity, appKey, std::string("ch_1"), std::int32_t{1}, std::string()});
    }

    std::filesystem::path folder;
    std::shared_ptr<SimJavaRuntime> runtime;
    JavaObjectPtr activity;
};

TEST_F(SimAnalyticsSdkTest, RecordsOneLinePerCallOnceStartedAndDropsWhatCameBefore) {
    // The call succeeds although nothing is recorded, so the caller gets no sign that the event
    // was dropped.
    EXPECT_TRUE(runtime->CallStatic(kAgent, "onEvent", {activity, std::string("too_early")}));
    ASSERT_TRUE(Init(""));
    EXPECT_TRUE(runtime->CallStatic(kAgent, "onEvent", {activity, std::string("no_key_yet")}));
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"))
        << "without an app key the SDK stays off";

    ASSERT_TRUE(Init("key"));
    // 1.5 is exact in binary, so the recorded time compares equal whether it passed through float
    // or double.
    Time::Advance(1.5f);
    ASSERT_TRUE(runtime->CallStatic(kAgent, "onEvent", {activity, std::string("Game_first_start")}));
    ASSERT_TRUE(runtime->CallStatic(kAgent, "onEvent", {activity, std::string("Level"), std::string("3")}));
    JavaResult map = runtime->NewObject("java.util.HashMap", {});
    // Put in the opposite order to the expected line below; JSON objects compare by key, so the
    // order does not matter.
    runtime->Call(map.object(), "put", {std::string("Position"), std::string("Level_1")});
    runtime->Call(map.object(), "put", {std::string("Count"), std::string("2")});
    ASSERT_TRUE(runtime->CallStatic(kAgent, "onEventObject",
                                    {activity, std::string("Banner_request"), map.object()}));
    ASSERT_TRUE(runtime->CallStatic(kAgent, "onPageStart", {std::string("Game")}));
    ASSERT_TRUE(runtime->CallStatic(kAgent, "onPageEnd", {std::string("Game")}));

    const std::vector<nlohmann::json> expected = {
        {{"event", "Game_first_start"}, {"time", 1.5}},
        {{"event", "Level"}, {"value", "3"}, {"time", 1.5}},
        {{"event", "Banner_request"}, {"params", {{"Count", "2"}, {"Position", "Level_1"}}}, {"time", 1.5}},
        {{"pageBegin", "Game"}, {"time", 1.5}},
        {{"pageEnd", "Game"}, {"time", 1.5}},
    };
    // Comparing the whole list also shows that the two early events were dropped and not held back
    // until init.
    EXPECT_EQ(Lines(), expected);
}

TEST_F(SimAnalyticsSdkTest, CallsOfTheWrongShapeAreRefusedAsJavaWould) {
    // Started first, so that the empty file at the end comes from the refusals and not from an SDK
    // that is still off.
    ASSERT_TRUE(Init("key"));
    EXPECT_FALSE(runtime->CallStatic(kAgent, "onEvent", {activity}));
    EXPECT_FALSE(runtime->CallStatic(kAgent, "onEvent", {activity, std::int32_t{4}}));
    EXPECT_FALSE(
        runtime->CallStatic(kAgent, "onEventObject", {activity, std::string("e"), std::string("not a map")}));
    EXPECT_FALSE(runtime->CallStatic(kConfigure, "init", {activity, std::string("key")}));
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace oto::simsdk
