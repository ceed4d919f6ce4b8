// The debug tools: the on-screen log's limit and its switch, the version label's hidden series,
// and the wipe of everything saved, after which the game starts as on its first day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "src/data/GameData.h"
#include "src/debug/NuvDebugButtons.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/debug/NuvUtility.h"
#include "src/debug/NuvVersionView.h"
#include "src/debug/PlainHttpGet.h"
#include "src/debug/TestVibrationManager.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "tests/support/GameTestFixture.h"

namespace {

// Exercises the debug objects by creating them in the test and calling their press, click and log
// methods directly, then reads the effects from widgets, the fixture's log and its temporary
// folder. Switches in GlobalSettingData are shared state that these objects consult, so the tests
// set them before creating a button or writing a line. Step supplies the frames in which start-up
// text and drawn text appear, while checks without a Step expect an immediate effect. The address
// parsing test needs no game world and so runs without this fixture.
class DebugToolsTest : public GameTestFixture {};

TEST_F(DebugToolsTest, OnScreenLogKeepsTheNewest21LinesOnlyWhenEnabled) {
    NuvOnGUIDebug::Log("quiet");
    EXPECT_EQ(NuvOnGUIDebug::Instance(), nullptr) << "no log object with the switch off";
    EXPECT_TRUE(NuvOnGUIDebug::MessageList().empty());
    EXPECT_TRUE(log().Contains("quiet")) << "still written to the error log";

    NuvFramework::GlobalSettingData::Instance().EnableGUIDebug = true;
    // Thirty numbers plus the empty line below make 31 entries. Keeping 21 drops the numbers 1 to
    // 10, so 11 becomes the front. The empty entry takes a place in the list like any other, and
    // "quiet" was never stored.
    for (int i = 1; i <= 30; ++i) NuvOnGUIDebug::Log(i);
    NuvOnGUIDebug::Log("");
    NuvOnGUIDebug* shown = NuvOnGUIDebug::Instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->name(), "NuvOnGUIDebug");
    const std::vector<std::string> lines = NuvOnGUIDebug::MessageList();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "11");
    EXPECT_EQ(lines.back(), "");
    Step();
    // Comparing rfind at position 0 with 0 is a prefix test: it looks nowhere but the start of the
    // text.
    EXPECT_EQ(shown->ShownText().rfind("11\n12\n", 0), 0u) << "oldest first";
    EXPECT_EQ(shown->ShownText().substr(shown->ShownText().size() - 3), "\n30")
        << "empty lines are not drawn";

    // The switch stays on here, which is why the later Log call can create the object again.
    NuvOnGUIDebug::HideLog();
    EXPECT_EQ(NuvOnGUIDebug::Instance(), nullptr);
    Step();
    NuvOnGUIDebug::Log("again");
    EXPECT_NE(NuvOnGUIDebug::Instance(), nullptr) << "the next line makes a new one";
}

TEST_F(DebugToolsTest, VersionDetailsNeedAnUnbrokenSeriesOfNinePresses) {
    oto::GameObject* go = oto::GameObject::Create("Version");
    auto* view = go->AddComponent<NuvVersionView>();
    auto* text = go->AddComponent<oto::Text>();
    view->VersionText = text;
    Step();
    EXPECT_EQ(text->text(), "") << "starts empty";
    float t = 10;
    // The time is raised after each press, so these eight fall at 10.0 to 12.1 and t ends at 12.4.
    // The next press, at 13.1, therefore comes a full second after the last one, not 0.7.
    for (int i = 0; i < 8; ++i, t += 0.3f) view->Press(t);
    EXPECT_EQ(text->text(), "");
    // A pause longer than the window starts the series again.
    view->Press(t + 0.7f);
    // The press that opens a series leaves the count at zero although it is the first of the nine,
    // so eight more must follow it.
    EXPECT_EQ(view->count(), 0);
    t += 0.7f;  // that press began a new series
    for (int i = 0; i < 7; ++i) view->Press(t += 0.3f);
    EXPECT_EQ(text->text(), "") << "eight presses";
    view->Press(t += 0.3f);
    EXPECT_EQ(text->text(), NuvVersionView::DetailText()) << "the ninth press of the series";
    EXPECT_EQ(text->text().rfind("v" + oto::Application::version() + " build", 0), 0u);
}

TEST_F(DebugToolsTest, WipeLeavesNothingSavedAndTheNextLaunchIsAFirstStart) {
    namespace fs = std::filesystem;
    GameData& data = GameData::Instance();
    // Level 7 and step 12 differ from the first-day values 1 and 0 checked at the end, so leftover
    // data could not pass unnoticed.
    data.SetGameCurLevel(7);
    GameData::SetCurFtueStep(12);
    oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1);
    oto::PlayerPrefs::SetString("ComCurrencyAmount_Gold", "x");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the wipe runs.
    for (const char* name : {"lrewd.rec", "usm.rec", "PiPo.rec", "shot.png", "anim.gif", "a.set"})
        std::ofstream(TempDir() / name) << "old";
    std::ofstream(TempDir() / "keep.txt") << "not a record";
    fs::create_directories(TempDir() / "sub");
    // A search that went into subfolders would count four .rec files instead of the three expected
    // in the log.
    std::ofstream(TempDir() / "sub" / "deep.rec") << "not directly in the folder";

    // Pressed from a debug build's button.
    NuvFramework::GlobalSettingData::Instance().isDebugMode = true;
    oto::GameObject* go = oto::GameObject::Create("Reset");
    auto* reset = go->AddComponent<NuvResetButton>();
    ASSERT_TRUE(go->activeSelf());
    reset->OnButtonClick();
    EXPECT_FALSE(NuvEvents::enableUiTouch) << "the tester restarts the app";
    EXPECT_TRUE(log().Contains("File [*.rec] count 3"));
    EXPECT_TRUE(log().Contains("File [*.png] count 1"));
    for (const char* name : {"lrewd.rec", "usm.rec", "PiPo.rec", "shot.png", "anim.gif", "a.set"})
        EXPECT_FALSE(fs::exists(TempDir() / name)) << name;
    EXPECT_TRUE(fs::exists(TempDir() / "keep.txt"));
    EXPECT_TRUE(fs::exists(TempDir() / "sub" / "deep.rec"));
    EXPECT_FALSE(oto::PlayerPrefs::HasKey(GamePolicyServicePopup::kAgreedKey));

    // Values are read again after a relaunch, so the checks below cover what was saved and not
    // just what the running game held in memory.
    Relaunch();
    SelectChannel(MultiPlatformType::Oppo);
    EXPECT_EQ(GameData::Instance().GameCurLevel(), 1);
    EXPECT_EQ(GameData::CurFtueStep(), 0);
    EXPECT_FALSE(GamePolicyServicePopup::IsAgreed());
    // The consent channels ask again.
    LaunchStartScene();
    ASSERT_TRUE(
        StepUntil([this] { return world().FindObjectOfType<GamePolicyServicePopup>(true) != nullptr; }, 120))
        << "no consent on the first start after the wipe";
}

TEST_F(DebugToolsTest, DebugButtonsShowOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // The flag must be set before the components are added: activeSelf is read with no frame
        // in between, so the choice is already made when AddComponent returns.
        NuvFramework::GlobalSettingData::Instance().isDebugMode = debug;
        oto::GameObject* a = oto::GameObject::Create("Levels");
        a->AddComponent<NuvDebugBtn>();
        oto::GameObject* b = oto::GameObject::Create("Reset");
        b->AddComponent<NuvResetButton>();
        EXPECT_EQ(a->activeSelf(), debug);
        EXPECT_EQ(b->activeSelf(), debug);
    }
}

}  // namespace

namespace {

TEST(PlainHttpGetTest, OnlyPlainHttpAddressesWithoutControlCharactersAreFetched) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        const char* port;
        const char* path;
    };
    // The second row shows the defaults: without a port or path, the result is port 80 and path
    // "/". Host, port and path are left empty in rejected rows because they are not compared
    // there.
    const Case cases[] = {
        {"http://192.168.1.10:8080/Rumble.json", true, "192.168.1.10", "8080", "/Rumble.json"},
        {"http://dev.local", true, "dev.local", "80", "/"},
        {"https://dev.local/Rumble.json", false, "", "", ""},
        {"file:///etc/passwd", false, "", "", ""},
        {"http://dev.local/a b", false, "", "", ""},
        {"http://dev.local/x\r\nHost: evil", false, "", "", ""},
        {"http://:80/x", false, "", "", ""},
        {"http://dev.local:8a/x", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        PlainHttpGet::Address a;
        ASSERT_EQ(PlainHttpGet::ParseAddress(c.url, a), c.ok);
        if (!c.ok) {
            // Fetch is called with rejected addresses only, so the accepted rows are parsed
            // without needing a server.
            EXPECT_FALSE(PlainHttpGet::Fetch(c.url).ok);
            continue;
        }
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.port, c.port);
        EXPECT_EQ(a.path, c.path);
    }
}

}  // namespace

namespace {

TEST_F(DebugToolsTest, AnImportedPatternFillsTheScreenAndItsDuration) {
    auto field = [](const char* name) {
        oto::GameObject* go = oto::GameObject::Create(name);
        return go->AddComponent<oto::InputField>();
    };
    oto::GameObject* go = oto::GameObject::Create("TestVibration");
    auto* screen = go->AddComponent<TestVibrationManager>();
    // The fields are attached before the first frame, since the default address and the 0.2
    // duration are expected in them right after it.
    screen->UrlText = field("Url");
    screen->AhapText = field("Ahap");
    screen->DurationText = field("Duration");
    Step();
    EXPECT_EQ(screen->UrlText->text(), TestVibrationManager::kDefaultUrl);
    EXPECT_EQ(screen->DurationText->text(), "0.2");
    // Adjacent literals join into one string, so the key "EventType" and its value meet across the
    // line break. Both durations in the pattern are 0.5, so the expected field text is the same
    // whichever one supplies it.
    const std::string ahap =
        R"({"Version": 1, "Metadata": {"Duration": 0.5}, "Pattern": [{"Event": {"Time": 0, "EventType": )"
        R"("HapticContinuous", "EventDuration": 0.5, "EventParameters": [{"ParameterID": "HapticIntensity", )"
        R"("ParameterValue": 0.8}]}}]})";
    screen->ApplyImported(ahap);
    EXPECT_EQ(screen->AhapText->text(), ahap);
    EXPECT_EQ(screen->DurationText->text(), "0.5");
    // Held, it plays once per duration read from the field.
    screen->ClickChildBtn("PressDown");
    Step();
    EXPECT_TRUE(screen->InVibration);
    EXPECT_FLOAT_EQ(screen->TimeDuration, 0.5f);
    screen->ClickChildBtn("PressUp");
    // At 60 frames a second, 40 frames last about 0.67 s, longer than the 0.5 s duration (30
    // frames), so a play still running at release has time to end.
    Step(40);
    EXPECT_FALSE(screen->InVibration);
}

}  // namespace
