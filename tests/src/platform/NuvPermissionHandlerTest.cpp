// Runtime permissions through the plug-in over the Java bridge: the player's answer reaches the
// hub on the main loop, a refusal for good stays refused across launches, nothing is asked off
// Android; and the start-up sequence asks the channel's permissions with its log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "src/frame/NuvEvents.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPermissionHandler.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvPermissionHandler;
using oto::simsdk::PermissionChoice;
using oto::simsdk::SimSdkSettings;

const std::string kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
const std::string kPhone = "android.permission.READ_PHONE_STATE";

// The hub is a set of static events, so the fixture subscribes itself and writes the answers down
// in order of arrival. Tests compare the list, which checks the kind of answer, the permission,
// the order and the number at once.
class NuvPermissionHandlerTest : public GameTestFixture {
  protected:
    // Every hub answer as "granted NAME", "denied NAME" or "never NAME".
    void ListenToTheHub() {
        // Clears earlier answers and subscribes again. The tests call it anew after each
        // Relaunch(), before making a request, so that no answer is missed.
        heard.clear();
        NuvEvents::PeGrantedAc.Add(this, 1,
                                   [this](const std::string& p) { heard.push_back("granted " + p); });
        NuvEvents::PeDeniedAc.Add(this, 2, [this](const std::string& p) { heard.push_back("denied " + p); });
        NuvEvents::PeDeniedAndDontAskAgainAc.Add(
            this, 3, [this](const std::string& p) { heard.push_back("never " + p); });
    }
    std::vector<std::string> heard;
};

TEST_F(NuvPermissionHandlerTest, ThePlayersAnswerReachesTheHubOnTheMainLoop) {
    struct Case {
        PermissionChoice choice;
        const char* answer;
        bool grantedAfter;
    };
    for (const Case& c :
         {Case{PermissionChoice::Grant, "granted", true}, Case{PermissionChoice::Deny, "denied", false},
          Case{PermissionChoice::Never, "never", false}}) {
        SCOPED_TRACE(c.answer);
        Relaunch();
        // Deletes the device's stored answers, which survive a relaunch. Without this, the grant
        // of the first row would still hold in the second, and the chosen refusal would never be
        // used.
        std::filesystem::remove(TempDir() / "sim_permissions.json");
        oto::Application::SetPlatform(oto::RuntimePlatform::Android);
        SimSdkSettings::Current().permission = c.choice;
        ListenToTheHub();
        // One request for two permissions must give two separate answers, in the order they were
        // asked.
        NuvPermissionHandler::RequestPermission(std::vector<std::string>{kStorage, kPhone});
        EXPECT_TRUE(heard.empty()) << "the player is still looking at the dialog";
        // Steps up to 60 frames until both answers are in. The result is the number of frames
        // used, so it counts as true once the condition is met.
        ASSERT_TRUE(StepUntil([this] { return heard.size() == 2; }, 60));
        EXPECT_EQ(heard, (std::vector<std::string>{std::string(c.answer) + " " + kStorage,
                                                   std::string(c.answer) + " " + kPhone}));
        EXPECT_EQ(NuvPermissionHandler::IsPermissionGranted(kStorage), c.grantedAfter);
    }
}

TEST_F(NuvPermissionHandlerTest, ARefusalForGoodIsAnsweredAtOnceOnEveryLaterLaunch) {
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    SimSdkSettings::Current().permission = PermissionChoice::Never;
    ListenToTheHub();
    NuvPermissionHandler::RequestPermission(kStorage);
    ASSERT_TRUE(StepUntil([this] { return !heard.empty(); }, 60));

    Relaunch();
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    // The simulated player would now say yes. Hearing "never" anyway proves that the answer comes
    // from the stored refusal; the permission file is deliberately not deleted in this test.
    SimSdkSettings::Current().permission = PermissionChoice::Grant;
    ListenToTheHub();
    NuvPermissionHandler::RequestPermission(kStorage);
    // One frame is enough because no dialog waits for the player, but the answer still arrives
    // through the loop and not inside the request call.
    EXPECT_EQ(StepUntil([this] { return !heard.empty(); }, 60), 1) << "no dialog: the device answers itself";
    EXPECT_EQ(heard, std::vector<std::string>{"never " + kStorage});
    EXPECT_FALSE(NuvPermissionHandler::IsPermissionGranted(kStorage));
}

TEST_F(NuvPermissionHandlerTest, OffAndroidNothingIsAskedAndNothingCountsAsGranted) {
    // The permission is first really granted on Android. The later false results therefore come
    // from the platform alone and not from a permission that was never given.
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    ListenToTheHub();
    NuvPermissionHandler::RequestPermission(kStorage);
    ASSERT_TRUE(StepUntil([this] { return !heard.empty(); }, 60));
    ASSERT_TRUE(NuvPermissionHandler::IsPermissionGranted(kStorage));

    for (auto platform : {oto::RuntimePlatform::LinuxPlayer, oto::RuntimePlatform::IPhonePlayer}) {
        oto::Application::SetPlatform(platform);
        // Drops the answer from the Android part, or the one check for silence at the end of the
        // loop would see it.
        heard.clear();
        EXPECT_FALSE(NuvPermissionHandler::IsPermissionGranted(kStorage));
        EXPECT_FALSE(NuvPermissionHandler::RequestPermissions({kPhone}, {}));
        NuvPermissionHandler::RequestPermission(kPhone);
        // Silence can be shown only by waiting, so this runs the same 60 frames that the other
        // tests allow for an answer.
        Step(60);
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(NuvPermissionHandlerTest, TheStartUpAsksTheChannelsPermissionsAndLogsEachAnswer) {
    // The prefix of the log line encodes the answer: A for granted, B for refused this time, C for
    // refused for good.
    struct Case {
        PermissionChoice choice;
        const char* prefix;
    };
    for (const Case& c :
         {Case{PermissionChoice::Grant, "PermissionA "}, Case{PermissionChoice::Deny, "PermissionB "},
          Case{PermissionChoice::Never, "PermissionC "}}) {
        SCOPED_TRACE(c.prefix);
        Relaunch();
        // Starts the count afresh for each row, because the exact counts below must cover this
        // launch alone.
        log().Clear();
        std::filesystem::remove(TempDir() / "sim_permissions.json");
        // Marks the policy as already agreed, so the start-up can reach the permission step
        // without a click on the policy popup. This, the platform, the choice and the channel are
        // set before LaunchStartScene(), which begins the sequence.
        oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1);
        oto::Application::SetPlatform(oto::RuntimePlatform::Android);
        SimSdkSettings::Current().permission = c.choice;
        SelectChannel(MultiPlatformType::Oppo);
        LaunchStartScene();
        Step(60);
        for (const char* permission :
             {"android.permission.READ_PHONE_STATE", "android.permission.WRITE_EXTERNAL_STORAGE",
              "android.permission.ACCESS_COARSE_LOCATION"}) {
            // Exactly one line per permission means that none was skipped and none was asked or
            // answered twice.
            EXPECT_EQ(log().Count(std::string(c.prefix) + permission), 1) << permission;
        }
    }
}

}  // namespace
