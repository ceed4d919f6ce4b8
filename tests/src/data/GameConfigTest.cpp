/*
 * Checks how GameConfig takes its tuning values from JSON text or from a resource, and what it
 * falls back to when the input is partial, malformed or absent. One table of key, member pointer
 * and default value drives the tests, so a field can be written by its JSON name and read back
 * through the member. The loaded config is a shared instance, which is why the fixture resets it
 * around each test. Captured log lines show whether unusable input was reported, and how often.
 */
#include "src/data/GameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "tests/support/GameTestFixture.h"

namespace {

// Ties a JSON key to the member it should land in, so a loop can set a field through text and read
// it back with config.*field.
struct FieldDefault {
    const char* name;
    float GameConfig::*field;
    float value;
};

// Every tuning value with the default the tools are tuned against.
const std::vector<FieldDefault>& Defaults() {
    // Built on the first call and shared from then on. A key added to the shipped config needs a
    // row here too, because the last test compares the number of rows with the number of keys.
    static const std::vector<FieldDefault> defaults = {
        {"SpoonSpeedNear", &GameConfig::SpoonSpeedNear, 1.0f},
        {"SpoonSpeedFar", &GameConfig::SpoonSpeedFar, 1.0f},
        {"SwapColorSpeed", &GameConfig::SwapColorSpeed, 0.45f},
        {"SwapObsScaleSpeed", &GameConfig::SwapObsScaleSpeed, 0.45f},
        {"SocissorWorkDuration", &GameConfig::SocissorWorkDuration, 0.5f},
        {"ClipSkinSpeed", &GameConfig::ClipSkinSpeed, 1.0f},
        {"SkinFlySpeed", &GameConfig::SkinFlySpeed, 0.75f},
        {"PimpleBreakSpeed", &GameConfig::PimpleBreakSpeed, 0.75f},
        {"PimpleRotateSpeed", &GameConfig::PimpleRotateSpeed, 20.0f},
        {"PimpleResumeSpeed", &GameConfig::PimpleResumeSpeed, 0.75f},
        {"BugClipSpeed", &GameConfig::BugClipSpeed, 10.0f},
        {"BubbleCleanSpeed", &GameConfig::BubbleCleanSpeed, 2.0f},
        {"SwellingSpeed", &GameConfig::SwellingSpeed, 1.0f},
        {"ScarOutCoolDown", &GameConfig::ScarOutCoolDown, 0.02f},
        {"ScarSwellingSpeed", &GameConfig::ScarSwellingSpeed, 1.0f},
        {"LaserOutRange", &GameConfig::LaserOutRange, 1.0f},
        {"LaserInRange", &GameConfig::LaserInRange, 1.0f},
        {"ThronAnimSpeed", &GameConfig::ThronAnimSpeed, 1.0f},
        {"NeedleInSpeed", &GameConfig::NeedleInSpeed, 1.0f},
        {"PimpleInSpeed", &GameConfig::PimpleInSpeed, 1.0f},
        {"CamTransInTime", &GameConfig::CamTransInTime, 1.0f},
        {"CamTransOutTime", &GameConfig::CamTransOutTime, 1.0f},
        {"CamTransOffset", &GameConfig::CamTransOffset, 0.1f},
        {"CamMaxBlur", &GameConfig::CamMaxBlur, 0.6f},
        {"CameRotateSpeed", &GameConfig::CameRotateSpeed, 30.0f},
        {"CameDragSpeed", &GameConfig::CameDragSpeed, 1.0f},
        {"CameAutoRotate", &GameConfig::CameAutoRotate, 2.0f},
    };
    return defaults;
}

// Without a second argument no row is skipped. With one, the named field is left to the caller,
// who checks it against its new value. The field name is streamed into each check, since the
// failing line is the same for the whole loop.
void ExpectDefaultsExcept(const GameConfig& config, const std::string& changed = {}) {
    for (const auto& d : Defaults()) {
        if (d.name != changed) {
            EXPECT_FLOAT_EQ(config.*d.field, d.value) << d.name;
        }
    }
}

class GameConfigTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The instance outlives a single test, so a config loaded earlier would otherwise still be
        // in use here.
        GameConfig::ResetInstance();
    }
    void TearDown() override {
        GameConfig::ResetInstance();
        GameTestFixture::TearDown();
    }
};

TEST_F(GameConfigTest, ANewConfigHoldsTheDefaults) {
    ExpectDefaultsExcept(GameConfig{});
}

TEST_F(GameConfigTest, EachFieldIsReadByItsName) {
    for (const auto& d : Defaults()) {
        SCOPED_TRACE(d.name);
        oto::LogCapture capture;
        // 7.25 is none of the defaults and has an exact float value, so finding it in the member
        // proves that this key was read. The nested braces make an object with one key, not an
        // array.
        const nlohmann::json doc = {{d.name, 7.25}};
        const GameConfig& config = GameConfig::LoadFromText(doc.dump());
        EXPECT_FLOAT_EQ(config.*d.field, 7.25f);
        // The instance is not reset between rounds, so this also shows that a load puts the field
        // changed in the round before back to its default.
        ExpectDefaultsExcept(config, d.name);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(GameConfigTest, APartialConfigKeepsTheOtherDefaultsAndReportsWhatItCannotUse) {
    oto::LogCapture capture;
    // Two keys are usable, one has text where a number belongs, and SpoonSpeed only resembles the
    // real names SpoonSpeedNear and SpoonSpeedFar. The good value after the two bad ones must
    // still be read.
    const GameConfig& config = GameConfig::LoadFromText(
        R"({"BugClipSpeed": 12, "CamMaxBlur": "strong", "SpoonSpeed": 3, "CameAutoRotate": 2.5})");
    EXPECT_FLOAT_EQ(config.BugClipSpeed, 12.0f);
    EXPECT_FLOAT_EQ(config.CameAutoRotate, 2.5f);
    EXPECT_FLOAT_EQ(config.CamMaxBlur, 0.6f) << "a value of the wrong kind keeps the default";
    EXPECT_EQ(capture.Count("CamMaxBlur"), 1);
    EXPECT_EQ(capture.Count("GameConfig has no field SpoonSpeed"), 1);
    EXPECT_EQ(&GameConfig::Instance(), &config) << "the loaded config is the one in use";
}

TEST_F(GameConfigTest, AMalformedConfigIsLoggedAndTheDefaultsAreUsed) {
    // The array and the bare number are valid JSON but not objects, and they must end in the same
    // single message as text that does not parse.
    for (const char* text : {"{\"BugClipSpeed\": 12,", "[1, 2]", "", "12"}) {
        SCOPED_TRACE(text);
        oto::LogCapture capture;
        // The first text holds a readable BugClipSpeed of 12 before it breaks off. The default of
        // 10 is still expected, so nothing is taken from a broken text.
        ExpectDefaultsExcept(GameConfig::LoadFromText(text));
        EXPECT_EQ(capture.Count("GameConfig 配置文件无法解析"), 1);
    }
}

TEST_F(GameConfigTest, TheResourceIsLoadedOnceAndAgainAfterAReset) {
    UseResourceCopy({"GameConfig.json"});
    WriteResource("GameConfig.json", R"({"LaserInRange": 4})");
    GameConfig& first = GameConfig::Instance();
    EXPECT_FLOAT_EQ(first.LaserInRange, 4.0f);
    // This changes the object in memory and not the resource. A second load would bring back 4, so
    // reading 5 shows that the instance was reused.
    first.LaserInRange = 5.0f;
    EXPECT_FLOAT_EQ(GameConfig::Instance().LaserInRange, 5.0f) << "later uses get the loaded config";

    GameConfig::ResetInstance();
    EXPECT_FLOAT_EQ(GameConfig::Instance().LaserInRange, 4.0f);
}

TEST_F(GameConfigTest, AMissingResourceIsLoggedAndTheDefaultsAreUsed) {
    UseResourceCopy({});
    ExpectDefaultsExcept(GameConfig::Instance());
    EXPECT_EQ(log().Count("未发现 GameConfig 配置文件"), 1);
    // The fallback config is kept like a loaded one, so this second use must not look for the
    // resource again.
    ExpectDefaultsExcept(GameConfig::Instance());
    EXPECT_EQ(log().Count("未发现 GameConfig 配置文件"), 1) << "the missing resource is reported once";
}

TEST_F(GameConfigTest, TheShippedConfigHasEveryFieldAndNothingElse) {
    auto text = oto::Resources::LoadText(GameConfig::kResource);
    ASSERT_TRUE(text);
    const nlohmann::json doc = nlohmann::json::parse(text->text);
    // The equal count together with the name check at the end makes the two sets of keys the same:
    // no row lacks a key and no key lacks a row.
    EXPECT_EQ(doc.size(), Defaults().size());
    oto::LogCapture capture;
    GameConfig::Instance();
    EXPECT_TRUE(capture.Lines().empty());
    for (const auto& d : Defaults()) EXPECT_TRUE(doc.contains(d.name)) << d.name;
}

}  // namespace
