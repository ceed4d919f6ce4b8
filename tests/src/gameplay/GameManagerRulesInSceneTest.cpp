// Rules of the game manager that need the game's settings or resources but no level: when an
// interstitial may show, the decoration camera's turn and the light's material swap.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventInterfaces.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/AdsItemData.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "tests/src/ads/FakeAdsProvider.h"
#include "tests/support/GameTestFixture.h"

namespace {

// The suite adds no members to the fixture, so whatever the tests share comes from
// GameTestFixture. In these tests the GameManager is a plain local object with its fields set by
// hand, and its methods are called directly instead of by a running scene.
class GameManagerRulesInSceneTest : public GameTestFixture {};

// Held in an optional throughout the table, so that "neither kind" has its own value and needs no
// third enumerator.
enum class AdKind { PageAd, FullScreenAd };

TEST_F(GameManagerRulesInSceneTest, InterstitialsFollowTheChannelTheLevelAndTheTimeSinceTheLastAd) {
    struct Case {
        const char* name;
        MultiPlatformType channel;
        int level;
        bool rvJustWatched;           // a rewarded video paid 20 s before
        std::optional<AdKind> ready;  // the one kind that is ready
        std::optional<AdKind> shown;
        // -1 goes with each row that shows no ad; a row with an ad expects 0 or 30, depending on
        // the channel.
        float wait;  // the level end's wait for the ad to close
    };
    const std::vector<Case> cases = {
        {"page ad, no wait", MultiPlatformType::XiaoMi, 2, false, AdKind::PageAd, AdKind::PageAd, 0},
        {"page ad, waits", MultiPlatformType::iOS, 2, false, AdKind::PageAd, AdKind::PageAd, 30},
        {"full-screen ad", MultiPlatformType::GooglePlay, 2, false, AdKind::FullScreenAd,
         AdKind::FullScreenAd, 30},
        {"a page-ad channel ignores full-screen ads", MultiPlatformType::XiaoMi, 2, false,
         AdKind::FullScreenAd, std::nullopt, -1},
        {"level 1 never", MultiPlatformType::GooglePlay, 1, false, AdKind::FullScreenAd, std::nullopt, -1},
        {"too soon after a video", MultiPlatformType::GooglePlay, 2, true, AdKind::FullScreenAd, std::nullopt,
         -1},
        {"nothing ready", MultiPlatformType::GooglePlay, 2, false, std::nullopt, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        SelectChannel(c.channel);
        // The ad manager as the game scene leaves it, with a stand-in network under it.
        oto::GameObject* root = oto::GameObject::Create("Ads");
        auto* ads = root->AddComponent<NuvAds::NuvAdsManager>();
        auto* provider = root->AddComponent<FakeAdsProvider>();
        ads->InitService();
        ads->EnableFullScreenAd = true;
        // An empty optional equals no enumerator, so the row with nothing ready sets both flags to
        // false, and the other rows set exactly one.
        provider->pageReady = c.ready == AdKind::PageAd;
        provider->fuScReady = c.ready == AdKind::FullScreenAd;
        GameManager gm;
        gm.CurPlayLevel = c.level;
        // One second more than the interval, so in the rows without a video the elapsed time
        // cannot be what holds the ad back.
        gm.FuScAdsTime = static_cast<float>(gm.FullScreenAdsDuration) + 1;  // as at the scene's start
        if (c.rvJustWatched) {
            // The reward handler has to run before the clock is set: the 20 written afterwards
            // replaces whatever value the handler left there. The row then expects no ad, so 20 s
            // must fall short of the interval that applies after a reward.
            gm.OnRvResultEvent(std::make_shared<AdsItemData>("Skip", 1), true);
            gm.FuScAdsTime = 20;
        }
        gm.ShowFullScreenAds("LevelChanged", false);
        // The counters of the fake provider tell what was really requested. The second test
        // overwrites the first, so a page-ad row also fails when a full-screen ad shows as well.
        std::optional<AdKind> shown;
        if (provider->pageShows > 0) shown = AdKind::PageAd;
        if (provider->fuScShows > 0) shown = AdKind::FullScreenAd;
        EXPECT_EQ(shown, c.shown);
        EXPECT_FLOAT_EQ(gm.waitFullScreenTimer, c.wait);
        // Only a shown ad has to restart the clock at 0. The rows without an ad make no claim
        // about it.
        if (c.shown) {
            EXPECT_FLOAT_EQ(gm.FuScAdsTime, 0);
        }
    }
}

// Runs the close handler through the event, not by a direct call, once on a channel with the 30 s
// interval and once on P4399 with 120 s. The handler has to take the longer value from the static
// FullScreenAdsDurationWithFV.
TEST_F(GameManagerRulesInSceneTest, AClosedInterstitialStopsTheWaitAndSetsTheNextInterval) {
    for (MultiPlatformType channel : {MultiPlatformType::GooglePlay, MultiPlatformType::P4399}) {
        Relaunch();
        SelectChannel(channel);
        GameManager gm;
        // The scene's start sets the longer intervals on P4399.
        if (channel == MultiPlatformType::P4399) GameManager::FullScreenAdsDurationWithFV = 120;
        // Both values differ from the -1 and 0 expected below, so the checks pass only if the
        // handler writes both fields.
        gm.waitFullScreenTimer = 30;
        gm.FuScAdsTime = 50;
        NuvEvents::pageAdsCloseEvent.Add(&gm, &GameManager::OnPageAdsClosed);
        NuvEvents::pageAdsCloseEvent();
        EXPECT_FLOAT_EQ(gm.waitFullScreenTimer, -1);
        EXPECT_FLOAT_EQ(gm.FuScAdsTime, 0);
        EXPECT_EQ(gm.FullScreenAdsDuration, channel == MultiPlatformType::P4399 ? 120 : 30);
        // The event is shared by the whole process and was given the address of gm, which dies at
        // the end of this pass. Without the removal a later invocation could call into a dead
        // object.
        NuvEvents::pageAdsCloseEvent.Remove(&gm, &GameManager::OnPageAdsClosed);
        // The item is null here, so the handler must not read it when no reward was paid.
        gm.OnRvResultEvent(nullptr, false);
        EXPECT_EQ(gm.FullScreenAdsDuration, channel == MultiPlatformType::P4399 ? 120 : 30)
            << "a video without reward changes nothing";
    }
}

TEST_F(GameManagerRulesInSceneTest, TheDecorationCameraSweepsBetweenItsLimitsAndADragCannotPassThem) {
    GameManager gm;
    gm.curStatus = GameStatus::SceneView;
    // Sets the pause counter to the full delay, which makes the run start with the one second of
    // rest counted below.
    gm.EnableCamAutoMove = gm.m_RotateDelayTime;
    gm.m_CamEulrToY = -55;
    gm.m_CamAutoMoveLeft = true;
    // Time moves on before the update, so that the camera code sees the step of this frame and not
    // of the one before.
    auto frame = [&gm] {
        oto::Time::Advance(kFrameTime);
        gm.UpdateCameraRotate();
    };
    // 1 s of pause, then 55 s at 2 degrees a second to the upper limit.
    int frames = 0;
    // The frame cap of 7200, two minutes, ends the loop if the camera never arrives; the check
    // below then fails instead of the test hanging.
    while (gm.m_CamEulrToY < 55 && frames < 60 * 120) {
        frame();
        ++frames;
    }
    // From -55 to 55 is 110 degrees, which takes 55 s at 2 degrees a second. With the pause that
    // makes 56 s or 3360 frames, and the tolerance allows about 6 frames either way.
    EXPECT_NEAR(frames / 60.0f, 56.0f, 0.1f);
    EXPECT_FALSE(gm.m_CamAutoMoveLeft) << "the sweep turns at the limit";
    // 59 frames stay just inside the pause of 60. The 3 frames after them reach 62, which is
    // enough to see the camera start back.
    for (int i = 0; i < 59; ++i) frame();
    EXPECT_FLOAT_EQ(gm.m_CamEulrToY, 55) << "and pauses a second there";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_LT(gm.m_CamEulrToY, 55);

    // A touch holds the sweep; a fast drag stops at the limits.
    oto::PointerEventData data(nullptr);
    gm.OnPressEvent(true, data);
    const float held = gm.m_CamEulrToY;
    // Five seconds is far longer than the pause. If a press merely restarted the pause, the camera
    // would have turned about 8 degrees by now.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_FLOAT_EQ(gm.m_CamEulrToY, held);
    // The angle runs against the pointer: a drag towards negative x raises it to 55 and one
    // towards positive x lowers it to -55. The huge distance makes sure that the limit decides the
    // result and not the drag speed.
    for (float dx : {-1e6f, 1e6f}) {
        data.delta = {dx, 0};
        gm.OnDragEvent(1, data);
        EXPECT_FLOAT_EQ(gm.m_CamEulrToY, dx < 0 ? 55.0f : -55.0f);
    }
    // The last drag left the camera at -55, and this one would take it to 55 in the decoration
    // scene. An unchanged angle therefore shows that the status is checked.
    gm.curStatus = GameStatus::Play;
    data.delta = {-1e6f, 0};
    gm.OnDragEvent(1, data);
    EXPECT_FLOAT_EQ(gm.m_CamEulrToY, -55) << "outside the decoration scene the camera does not turn";
}

TEST_F(GameManagerRulesInSceneTest, MaterialsSwapToTheVariantOfTheLevelsLight) {
    UseResourceCopy({});
    const std::string mat = R"({"shader": "Standard"})";
    // Bone_dark is left out on purpose: the last case needs a name whose variant cannot be loaded.
    for (const char* name : {"Canal_dark", "Canal_normal", "Wax_dark", "dark"}) {
        WriteResource(std::string("_ForLight/") + name + ".mat.json", mat);
    }
    struct Case {
        const char* material;
        LightType light;
        bool ignoreNormal;
        const char* expected;
    };
    // The text after the underscore gives way to the light's suffix, so Canal_normal becomes
    // Canal_dark. Plain has nothing in front of an underscore to keep, which leaves just "dark" as
    // the name to load. With ignoreNormal set, the suffix is appended to the whole name instead,
    // as in Wax and Wax_dark.
    const std::vector<Case> cases = {
        {"Canal_normal", LightType::Dark, false, "Canal_dark"},
        {"Canal_dark", LightType::Normal, false, "Canal_normal"},
        {"Canal_dark", LightType::Dark, false, "Canal_dark"},  // already the light's variant
        {"Plain", LightType::Dark, false, "dark"},             // no underscore: the suffix alone
        {"Wax", LightType::Dark, true, "Wax_dark"},
        {"Wax", LightType::Normal, true, "Wax"},                 // tools change only in the dark
        {"Bone_normal", LightType::Dark, false, "Bone_normal"},  // no variant: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        oto::GameObject* model = oto::GameObject::Create("Model");
        oto::GameObject* part = oto::GameObject::Create("Part");
        part->transform()->SetParent(model->transform());
        // The renderer sits on an inactive child, so the swap has to search below the model and
        // include parts that are switched off.
        part->SetActive(false);
        auto* renderer = part->AddComponent<oto::MeshRenderer>();
        auto material = std::make_shared<oto::Material>();
        material->name = c.material;
        // The empty second slot must neither stop the swap nor be dropped: the list has to come
        // back with both entries.
        renderer->SetSharedMaterials({material, nullptr});
        GameManager gm;
        gm.CurLightType = c.light;
        gm.SetMatsByLight(model, c.ignoreNormal);
        ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
        ASSERT_NE(renderer->sharedMaterials()[0], nullptr);
        EXPECT_EQ(renderer->sharedMaterials()[0]->name, c.expected);
    }
}

// Twelve presses are enough to reach either end of the range from the other, and any left over
// must change nothing. The mix of 'P' and 'o' shows that upper and lower case are both accepted.
TEST_F(GameManagerRulesInSceneTest, DevelopmentKeysStepTheDoctorLevelWithinItsRangeAndSkipLevels) {
    GameData& data = GameData::Instance();
    GameManager gm;
    gm.CurPlayLevel = 7;
    for (int i = 0; i < 12; ++i) gm.ProcessDevelopmentKey('P');
    EXPECT_EQ(data.CurDoctorLevel(), GameData::MaxDoctorLevel);
    for (int i = 0; i < 12; ++i) gm.ProcessDevelopmentKey('o');
    EXPECT_EQ(data.CurDoctorLevel(), 0);
    // The skip counts from CurPlayLevel, so playing level 7 stores 8 as the current level.
    gm.ProcessDevelopmentKey('R');
    EXPECT_EQ(data.GameCurLevel(), 8);

    // The doctor level is 0 at this point, so a 'P' that still worked would raise it to 1.
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    gm.ProcessDevelopmentKey('P');
    EXPECT_EQ(data.CurDoctorLevel(), 0) << "no shortcuts on touch devices";
}

}  // namespace
