// The menus of the start screen: the tutorial's steps kept and resumed, the settings' switches
// saved, the legal pages opened only at safe addresses, and the level list's choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/data/GameData.h"
#include "src/data/NuvKeys.h"
#include "src/frame/GameEvents.h"
#include "src/frame/GlobalSettingData.h"
#include "src/gameplay/GameOperationControl.h"
#include "src/platform/GamePolicyPopup.h"
#include "src/platform/GameVibrationTool.h"
#include "src/screens/GameFtuePopup.h"
#include "src/screens/GameSettingButtons.h"
#include "src/screens/GameSettingPopup.h"
#include "src/screens/GameStartPopup.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "tests/src/screens/RewardScreensFixture.h"

namespace {

// Walks through the start screen's menus as a player would: buttons are pressed by object name,
// the tutorial is advanced by touches on the game surface, and Step lets popups and pauses run.
// What has to last is checked by Relaunch followed by LaunchAt, which rebuilds the screens from
// stored values. Page addresses are caught by a hook in opened instead of reaching a browser.
class MenuScreensTest : public RewardScreensFixture {
  protected:
    // Searched for in the world and not with Top, because the tutorial does not count among the
    // open popups. Null means that no tutorial is present.
    static GameFtuePopup* Tutorial() {
        auto all = oto::World::Current().FindObjectsOfType<GameFtuePopup>();
        return all.empty() ? nullptr : all.front();
    }
    // A finger down and up on the game's touch surface, then the step's pause.
    void TapGame() {
        GameOperationControl* surface = Gm()->operationControl.get();
        ASSERT_NE(surface, nullptr);
        // The surface is called directly, so the event data needs no event system behind it.
        oto::PointerEventData data(nullptr);
        surface->OnPointerDown(data);
        surface->OnPointerUp(data);
        Step(20);
    }
    static oto::Vector3 MarkerAt(GameFtuePopup* t) { return t->TipBtnTrans->transform()->localPosition(); }
    std::vector<std::string> opened;
    void WatchPages() {
        // The hook captures the fixture, so it may only be called while the test is alive.
        oto::Application::openUrlHook = [this](const std::string& url) { opened.push_back(url); };
    }
};

TEST_F(MenuScreensTest, TutorialStoresEachStepResumesWhereItStoppedAndClosesAfterTwelve) {
    // Stored before the launch, because the tutorial takes its starting step from here when it
    // opens.
    GameData::SetCurFtueStep(5);
    LaunchAt(1);
    Step(30);
    GameFtuePopup* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurStep, 5) << "the sixth step comes next";
    ASSERT_TRUE(tutorial->TipBtnTrans->activeSelf());
    // The marker has three places along one line: x is -170, 0 and 170 for the left, the centre
    // and the right.
    EXPECT_EQ(MarkerAt(tutorial), oto::Vector3(-170, -110, 0)) << "step value 1: the left place";
    EXPECT_FALSE(AnyPopupOpen()) << "the tutorial does not hold the game's popups back";

    TapGame();
    // A step is stored as soon as it is done, not when the tutorial ends: one tap takes 5 to 6.
    EXPECT_EQ(GameData::CurFtueStep(), 6);
    EXPECT_EQ(MarkerAt(tutorial), oto::Vector3(0, -110, 0)) << "step value 2: the centre";
    // A second press during the pause between two steps counts for nothing.
    oto::PointerEventData data(nullptr);
    Gm()->operationControl->OnPointerDown(data);
    Gm()->operationControl->OnPointerDown(data);
    Step(20);
    // Two presses raise the step by one, from 6 to 7; counting both would give 8.
    EXPECT_EQ(GameData::CurFtueStep(), 7);

    // The player leaves mid-way; the next launch resumes at the stored step.
    Relaunch();
    LaunchAt(1);
    Step(30);
    // The pointer has to be fetched again, since the one from before the relaunch belongs to a
    // screen that is gone.
    tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurStep, 7);
    EXPECT_EQ(MarkerAt(tutorial), oto::Vector3(170, -110, 0));
    // The popup destroys itself after the last step. The handle then turns false, where a plain
    // pointer would dangle.
    const oto::Handle<GameFtuePopup> life(tutorial);
    // Five taps, for i from 7 to 11, take the stored step from 7 to 12.
    for (int i = 7; i < 12; ++i) TapGame();
    EXPECT_EQ(GameData::CurFtueStep(), 12);
    ASSERT_TRUE(StepUntil([life] { return !life; }, 60)) << "the tutorial closes after the last step";

    Relaunch();
    LaunchAt(1);
    Step(30);
    EXPECT_EQ(Tutorial(), nullptr) << "taught once, never shown again";
}

TEST_F(MenuScreensTest, SettingsSwitchesAreSavedAndReported) {
    LaunchAt(1);
    PressButton("SettingBtn");
    auto* settings = Top<GameSettingPopup>();
    ASSERT_NE(settings, nullptr);
    Step(30);
    EXPECT_EQ(Events("Setting_popup_show"), (std::vector<Params>{{{"Position", "Setting"}}}));
    EXPECT_FALSE(settings->ContactUi->activeSelf()) << "the contact area is the Oppo channel's only";

    auto* shake = settings->GetComponentInChildren<GameShakeToogleBtn>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->enableUi->activeSelf());
    PressButton("ShakeBtn");
    EXPECT_FALSE(GameData::EnableShake());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(oto::PlayerPrefs::GetInt("EnableShake", -1), 0);
    EXPECT_TRUE(shake->disableUi->activeSelf());
    EXPECT_FALSE(shake->enableUi->activeSelf());
    // Sound and music are switched off here, but their effect is checked only after the relaunch,
    // where it must come from the saved state.
    PressButton("SoundBtn");
    PressButton("MusicBtn");
    // The two audio presses in between must not be reported as vibration, so the list holds a
    // single entry.
    EXPECT_EQ(Events("Setting_popup_vibration"), (std::vector<Params>{{{"Action", "off"}}}));

    // The switches keep their state across a restart and show it.
    Relaunch();
    LaunchAt(1);
    PressButton("SettingBtn");
    settings = Top<GameSettingPopup>();
    ASSERT_NE(settings, nullptr);
    Step(30);
    EXPECT_FALSE(GameData::EnableShake());
    // Covers both audio switches in one loop; the trace names the button that fails.
    for (auto* toggle : settings->gameObject()->GetComponentsInChildren<NuvFramework::NuvAudioToggleBtn>()) {
        SCOPED_TRACE(toggle->buttonName);
        EXPECT_TRUE(toggle->disableUi->activeSelf());
    }
    EXPECT_TRUE(settings->GetComponentInChildren<GameShakeToogleBtn>()->disableUi->activeSelf());
    // Switching back on after the restart shows that the loaded state is live and not only drawn.
    PressButton("ShakeBtn");
    EXPECT_TRUE(GameData::EnableShake());
}

TEST_F(MenuScreensTest, ContactAreaShowsOnlyOnOppo) {
    // The channel and the stored agreement have to be in place before the launch, which builds the
    // screens from them.
    SelectChannel(MultiPlatformType::Oppo);
    oto::PlayerPrefs::SetInt("GamePolicyAgreed", 1);
    LaunchAt(1);
    PressButton("SettingBtn");
    auto* settings = Top<GameSettingPopup>();
    ASSERT_NE(settings, nullptr);
    Step(30);
    EXPECT_TRUE(settings->ContactUi->activeSelf());
}

TEST_F(MenuScreensTest, LegalPagesOpenTheConfiguredAddressesAndNothingElse) {
    LaunchAt(1);
    WatchPages();
    PressButton("SettingBtn");
    ASSERT_NE(Top<GameSettingPopup>(), nullptr);
    Step(30);
    PressButton("PolicyBtn");
    PressButton("ServiceBtn");
    // The order matters: the privacy page was pressed first, and each press opens exactly one
    // address.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://otoclinic.example/privacy",
                                                "https://otoclinic.example/terms"}));
    EXPECT_EQ(Events("Setting_popup_PP").size(), 1u);
    EXPECT_EQ(Events("Setting_popup_TOU").size(), 1u);
    EXPECT_NE(Top<GameSettingPopup>(), nullptr) << "opening a page does not close the settings";

    // An address that is not a web page or a mail address is refused, whatever the settings say.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end"}) {
        SCOPED_TRACE(address);
        // Cleared for each address, or the refusal logged for the one before would satisfy the
        // check below.
        log().Clear();
        std::ifstream in(TempDir() / "resources" / "appInfo.json");
        // With exceptions off, a broken file gives a discarded value instead of throwing.
        nlohmann::json info = nlohmann::json::parse(in, nullptr, false);
        info["appInfo"]["privacyPolicyUrl"] = address;
        WriteResource("appInfo.json", info.dump());
        // The settings are kept after the first read, so the instance must be dropped for the
        // rewritten file to be read.
        NuvFramework::GlobalSettingData::ResetInstance();
        GamePolicyPopup::OpenPolicyPage();
        EXPECT_TRUE(log().Contains("OpenURL refused")) << "no refusal logged";
        // Looks for the address right after the log's opening words, so that a refusal which also
        // names the address does not count as an opening.
        EXPECT_FALSE(log().Contains(std::string("OpenURL ") + address));
    }
}

TEST_F(MenuScreensTest, LevelListChoosesALevelAndClosingChoosesNone) {
    LaunchAt(1);
    std::vector<int> chosen;
    // The list of choices is captured by reference and collects each level sent, so an empty list
    // means that the event never fired.
    GameEvents::SelectLevelAc.Add(this, 5, [&chosen](int level) { chosen.push_back(level); });
    PressButton("SelectLevelBtn");
    auto* list = Top<GameStartPopup>();
    ASSERT_NE(list, nullptr);
    Step(30);
    const auto items = list->GridParent->GetComponentsInChildren<GameStartPopItem>();
    // One button stands for each level, and their order in the grid is the level order.
    ASSERT_EQ(static_cast<int>(items.size()), GameData::Instance().MaxLevel());
    EXPECT_EQ(items.front()->GetComponentInChildren<oto::Text>()->text(), "Level 1");
    PressButton("BaseClosePop");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    EXPECT_TRUE(chosen.empty()) << "closed without a choice";

    PressButton("SelectLevelBtn");
    list = Top<GameStartPopup>();
    ASSERT_NE(list, nullptr);
    Step(30);
    // The fourth button, clicked as a finger would.
    list->GridParent->transform()
        ->GetChild(3)
        ->gameObject()
        ->GetComponent<GameStartPopItem>()
        ->OnButtonClick();
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    // Children count from 0 and levels from 1, so child 3 sends level 4, and it sends it once.
    EXPECT_EQ(chosen, std::vector<int>{4});
    // The choice is only an event; the manager starts the level some steps later, hence the wait.
    ASSERT_TRUE(StepUntil([] { return Gm()->CurPlayLevel == 4; }, 300))
        << "the game manager starts the chosen level";
}

TEST_F(MenuScreensTest, LevelButtonsReadInTheDesignersChineseAndTestControlsWork) {
    // The language is set before the launch so that the list is built in it; LevelText is static
    // and can be checked without a popup.
    oto::Application::SetSystemLanguage(oto::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(GameStartPopup::LevelText(120), "第120关");
    LaunchAt(1);
    // Taken as a baseline, so the check on the added 100 does not depend on what the save starts
    // with.
    const int gold = NuvKeys::GetCurrency(NuvKeys::GoldKey);
    PressButton("SelectLevelBtn");
    auto* list = Top<GameStartPopup>();
    ASSERT_NE(list, nullptr);
    Step(30);
    EXPECT_EQ(list->VibrationIntenText->text(), "0.9");
    // Calls the popup's click handler by button name, without a press on the screen.
    list->ClickChildBtn("AddCoinBtn");
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), gold + 100);
    // Three different values, so that a field written to the wrong setting would show. They take
    // effect only with the button below, not while typing.
    list->VibrationIntenText->SetText("0.5");
    list->VibrationSharpText->SetText("0.75");
    list->VibrationDuratText->SetText("0.2");
    list->ClickChildBtn("SetVibrationBtn");
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComIntensity, 0.5f);
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComSharpness, 0.75f);
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComDuration, 0.2f);
    // Only this field is emptied, so sharpness has to keep the 0.75 set a moment ago rather than
    // fall to 0.
    list->VibrationSharpText->SetText("");
    list->ClickChildBtn("SetVibrationBtn");
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComSharpness, 0.75f) << "an empty field changes nothing";
    list->ClickChildBtn("DebugUnlockAll");
    // Skins 2 and 3 are checked for the combination and for its tool, since each keeps its own
    // entry.
    for (int skin = 2; skin <= 3; ++skin) {
        EXPECT_TRUE(GameData::Instance().IsSkinUnlocked("Spoon_c", skin));
        EXPECT_TRUE(GameData::Instance().IsSkinUnlocked("Spoon", skin));
    }
}

}  // namespace
