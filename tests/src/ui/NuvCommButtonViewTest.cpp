// The common button, pressed with a finger on the screen: press feedback, the click sound, the
// names it publishes, its cool-down, the touch switch, the hub's "act as if clicked" and the
// actions a layout wires to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvSoundManager.h"
#include "tests/src/ui/UiFrameworkFixture.h"

namespace {

using NuvFramework::NuvAudioToggleBtn;
using NuvFramework::NuvCommButtonView;
using NuvFramework::NuvSoundManager;

// A panel that its child buttons report to.
class ButtonPanel : public oto::Component, public NuvFramework::IChildBtnReceiver {
  public:
    std::vector<std::string>* log = nullptr;
    void ClickChildBtn(const std::string& pName) override { log->push_back("panel " + pName); }
};

class NuvCommButtonViewTest : public UiFrameworkFixture {
  protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        sound = uiRoot->AddComponent<NuvSoundManager>();
        click = oto::AudioClip::Load(NuvCommButtonView::kClickAudio);
        ASSERT_TRUE(click);
    }
    // A 200 x 100 image button, centred at `centre`, under `parent` (the UI root's canvas by
    // default). The component is added after the layout is set, as a template would.
    template <class T = NuvCommButtonView>
    T* AddButton(const std::string& name, oto::Vector2 centre, oto::GameObject* parent = nullptr) {
        oto::GameObject* go = world().CreateGameObject(name);
        go->transform()->SetParent((parent != nullptr ? parent : uiRoot)->transform(), false);
        auto* rt = go->AddComponent<oto::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition(centre);
        go->AddComponent<oto::Image>();
        auto* button = go->AddComponent<T>();
        button->buttonName = name;
        return button;
    }
    // Sources of the main layer playing the clip.
    int Playing(const std::shared_ptr<oto::AudioClip>& clip) const {
        int n = 0;
        for (const auto& h : sound->allMainLayerAudio) {
            if (h && h->clip == clip && h->isPlaying()) ++n;
        }
        return n;
    }
    int ClickSounds() const { return Playing(click); }

    NuvSoundManager* sound = nullptr;
    std::shared_ptr<oto::AudioClip> click;
};

TEST_F(NuvCommButtonViewTest, ATapPressesScalesSoundsAndPublishesTheName) {
    NuvCommButtonView* button = AddButton("StartBtn", {384, 300});
    const oto::Vector2 at = CentreOf(button->gameObject());
    oto::EventSystem::InjectPointerDown(0, at);
    StepSeconds(0.2f);
    EXPECT_EQ(presses, (std::vector<std::string>{"StartBtn down"}));
    EXPECT_NEAR(button->transform()->localScale().x, 1.1f, 1e-4f);
    EXPECT_TRUE(clicks.empty()) << "a click is the release on the button";

    oto::EventSystem::InjectPointerUp(0, at);
    Step();
    EXPECT_EQ(presses, (std::vector<std::string>{"StartBtn down", "StartBtn up"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"StartBtn"}));
    EXPECT_EQ(ClickSounds(), 1);
    StepSeconds(0.2f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);

    // Pressed on the button and released beside it: the press feedback, but no click.
    oto::EventSystem::InjectPointerDown(0, at);
    Step();
    oto::EventSystem::InjectPointerUp(0, {700, 1200});
    Step();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(presses.size(), 4u);
}

TEST_F(NuvCommButtonViewTest, TapsWithinTheCoolDownPublishOneClickButSoundEachTime) {
    NuvCommButtonView* button = AddButton("ShopBtn", {384, 300});
    // A long sound, so that each click's sound is a source of its own.
    const auto longSound = oto::AudioClip::Load("_Sounds/bgm_001");
    ASSERT_TRUE(longSound);
    button->audioName = "_Sounds/bgm_001";
    // Two taps 50 ms apart: down and up on the same frame each, three frames between.
    const oto::Vector2 at = CentreOf(button->gameObject());
    for (int tap = 0; tap < 2; ++tap) {
        oto::EventSystem::InjectPointerDown(0, at);
        oto::EventSystem::InjectPointerUp(0, at);
        Step(3);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"ShopBtn"}));
    EXPECT_EQ(Playing(longSound), 2);
    StepSeconds(0.1f);
    TapOn(button->gameObject());
    EXPECT_EQ(clicks.size(), 2u) << "after the cool-down the button clicks again";
}

TEST_F(NuvCommButtonViewTest, WithTouchSwitchedOffOnlyTheSoundIsLeft) {
    NuvCommButtonView* button = AddButton("StartBtn", {384, 300});
    NuvEvents::enableUiTouch = false;
    int callbacks = 0;
    button->OnClickAc = [&callbacks] { ++callbacks; };
    oto::EventSystem::InjectPointerDown(0, CentreOf(button->gameObject()));
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    oto::EventSystem::InjectPointerUp(0, CentreOf(button->gameObject()));
    Step();
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(ClickSounds(), 1);
    NuvEvents::handleUiButtonEvent("StartBtn");
    EXPECT_TRUE(clicks.empty());

    NuvEvents::enableUiTouch = true;
    TapOn(button->gameObject());
    EXPECT_EQ(clicks, (std::vector<std::string>{"StartBtn"}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(NuvCommButtonViewTest, TheHubClicksTheButtonOfThatNameWithoutASound) {
    AddButton("StartBtn", {200, 300});
    AddButton("SettingBtn", {500, 300});
    AddButton("", {384, 600});
    EXPECT_TRUE(NuvCommButtonView::ClickByName("SettingBtn"));
    EXPECT_FALSE(NuvCommButtonView::ClickByName("NoSuchBtn"));
    EXPECT_FALSE(NuvCommButtonView::ClickByName(""));
    EXPECT_EQ(clicks, (std::vector<std::string>{"SettingBtn"}));
    Step();
    EXPECT_EQ(ClickSounds(), 0);
    // A destroyed button no longer answers.
    oto::Destroy(world().Find("SettingBtn"));
    Step();
    EXPECT_EQ(NuvEvents::handleUiButtonEvent.Count(), 2);
}

// Without a target the action goes to the nearest receiver above the button, with the button's
// name unless the layout gives another; it runs before the name goes out on the hub.
TEST_F(NuvCommButtonViewTest, AWiredActionReachesTheNearestPanelBeforeTheNameIsPublished) {
    oto::GameObject* panelGo = world().CreateGameObject("Panel");
    panelGo->transform()->SetParent(uiRoot->transform(), false);
    panelGo->AddComponent<oto::RectTransform>();
    std::vector<std::string> order;
    panelGo->AddComponent<ButtonPanel>()->log = &order;
    NuvEvents::uiButtonClickEvent.Add(this, 9, [&](const std::string& n) { order.push_back("hub " + n); });

    NuvCommButtonView* agree = AddButton("AgreeBtn", {200, 300}, panelGo);
    agree->handleEvent = true;
    agree->targetEvent.resize(1);  // no target, no argument: the panel above, the button's name
    NuvCommButtonView* other = AddButton("OtherBtn", {500, 300}, panelGo);
    other->handleEvent = true;
    NuvFramework::NuvButtonAction action;
    action.argument = "ServiceBtn";
    other->targetEvent = {action};
    NuvCommButtonView* plain = AddButton("PlainBtn", {384, 600}, panelGo);

    TapOn(agree->gameObject());
    TapOn(other->gameObject());
    TapOn(plain->gameObject());
    EXPECT_EQ(order, (std::vector<std::string>{"panel AgreeBtn", "hub AgreeBtn", "panel ServiceBtn",
                                               "hub OtherBtn", "hub PlainBtn"}));
}

TEST_F(NuvCommButtonViewTest, APressCanSwapTheImageAndPutsItBack) {
    auto up = oto::Sprite::Load("UI/btn_green");
    auto down = oto::Sprite::Load("UI/btn_grey");
    ASSERT_TRUE(up && down);
    oto::GameObject* go = world().CreateGameObject("SwapBtn");
    go->transform()->SetParent(uiRoot->transform(), false);
    go->AddComponent<oto::RectTransform>()->SetSizeDelta({200, 100});
    auto* image = go->AddComponent<oto::Image>();
    image->SetSprite(up);
    auto* button = go->AddComponent<NuvCommButtonView>();
    button->handleImage = true;
    button->toImage = down;
    oto::EventSystem::InjectPointerDown(0, CentreOf(go));
    Step();
    EXPECT_EQ(image->sprite(), down);
    oto::EventSystem::InjectPointerUp(0, CentreOf(go));
    Step();
    EXPECT_EQ(image->sprite(), up);
}

TEST_F(NuvCommButtonViewTest, TheSoundSwitchIsACommonButton) {
    GameData::SetEnableBgMusic(true);
    auto* toggle = AddButton<NuvAudioToggleBtn>("MusicBtn", {384, 300});
    Step();
    ASSERT_TRUE(toggle->IsOn);
    TapOn(toggle->gameObject());
    EXPECT_FALSE(toggle->IsOn);
    EXPECT_FALSE(GameData::EnableBgMusic());
    EXPECT_EQ(clicks, (std::vector<std::string>{"MusicBtn"}));
}

}  // namespace
