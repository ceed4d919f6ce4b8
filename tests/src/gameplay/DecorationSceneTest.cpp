// The decoration scene of the shipped game scene: the buttons of the six groups, buying for coins
// and by video, the bought model standing under its slot in the room, and a restart that finds
// everything bought where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/NuvKeys.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "tests/src/gameplay/GameManagerFixture.h"

namespace {

// Plays the shipped game scene frame by frame and compares what the buttons show with the state
// behind it: the coin count, the shared GameData and the record on disk. A test launches a level
// first, enters the decoration scene through its click event, and acts on a button found by its
// group. A purchase changes the coins and the room within the click, while the next offer comes
// only after the reveal, so tests wait for the reveal before they read the button again. Pointers
// to buttons belong to one launch and are looked up anew after a restart.
class DecorationSceneTest : public GameManagerFixture {
  protected:
    // Opens the decoration scene from its button and waits until it takes touches.
    void EnterScene() {
        // The status is asserted with no frame stepped in between, so the click event has to
        // switch to SceneView by itself. Touches come back later, within 120 frames.
        NuvEvents::uiButtonClickEvent("UnlockSceneBtn");
        ASSERT_EQ(Gm()->curStatus, GameStatus::SceneView);
        ASSERT_TRUE(StepUntil([] { return Gm()->m_EventSystem->enabled(); }, 120));
    }
    // Searches the list by group name and skips empty entries. The result is null for an unknown
    // group, and the list keeps ownership.
    static GameUnlockModelBtn* Button(const std::string& pGroup) {
        for (const auto& h : Gm()->UiControl->AllModelBtns) {
            if (h && h->SelfGroup == pGroup) return h.get();
        }
        return nullptr;
    }
    // Goes up one level from the price label, so the label has to stay a direct child of the
    // object that carries the buy button.
    static NuvFramework::NuvCommButtonView* BuyBtnOf(GameUnlockModelBtn* pBtn) {
        return pBtn->PriceText->transform()
            ->parent()
            ->gameObject()
            ->GetComponent<NuvFramework::NuvCommButtonView>();
    }
    // Runs until the camera has revealed the new model and the scene takes touches again.
    void WaitForReveal() {
        // Touches may still be on in the frame of the purchase, and the wait below would then end
        // at once. Two frames give the reveal time to switch them off.
        Step(2);
        ASSERT_TRUE(StepUntil([] { return Gm()->m_EventSystem->enabled(); }, 900))
            << "the reveal never ended";
    }
    // The category completes the name of the slot: "3" leads to DecorationSlots/Slot_3 under
    // Office.
    static oto::Transform* Slot(const std::string& pCategory) {
        return oto::World::Current().Find("Office")->transform()->Find("DecorationSlots/Slot_" + pCategory);
    }
    // Uses find because operator[] would add an empty entry for a category that has no model. A
    // missing entry and an empty handle both read "nothing", which keeps a failed comparison
    // readable.
    static std::string Shown(const std::string& pCategory) {
        const auto it = GameData::Instance().CreatedModelsDic.find(pCategory);
        oto::GameObject* go = it != GameData::Instance().CreatedModelsDic.end() ? it->second.get() : nullptr;
        return go != nullptr ? go->name() : "nothing";
    }
    // Reads the file itself, not the state in memory, so a match proves that the purchase was
    // written. A file that can't be opened gives an empty string.
    std::string UnlockedRecord() {
        std::ifstream in(oto::Application::persistentDataPath() + GameData::UnlockedModelFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DecorationSceneTest, OneButtonPerGroupInTableOrderEachOfferingItsCheapestModel) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 0);
    LaunchAt(4);
    std::vector<std::string> offers;
    for (const auto& h : Gm()->UiControl->AllModelBtns) {
        ASSERT_TRUE(h && h->CurModelGld);
        // Joins group, model and price into one string, such as "1:floor_002@$100", so a single
        // comparison covers the order of the groups as well as their offers.
        offers.push_back(h->SelfGroup + ":" + h->CurModelGld->ModelPrefab + "@" + h->PriceText->text());
        EXPECT_FLOAT_EQ(h->ProgressBar->fillAmount(), 0) << "nothing of the group is bought yet";
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"1:floor_002@$100", "2:wall_002@$150", "3:desk_002@$200",
                                                "4:chair_002@$250", "5:plant_002@$300", "6:shelf_002@$350"}));
    // The default models stand under their slots from the start.
    for (const char* category : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(category);
        // operator[] adds an empty entry when the category is missing, and the assertion on the
        // next line catches that.
        const auto& shown = GameData::Instance().CreatedModelsDic[category];
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->transform()->parent(), Slot(category));
    }
}

TEST_F(DecorationSceneTest, BuyingForCoinsPlacesTheModelAtOnceAndARestartStillShowsIt) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 1000);
    LaunchAt(4);
    EnterScene();
    GameUnlockModelBtn* floor = Button("1");
    ASSERT_NE(floor, nullptr);
    ASSERT_TRUE(floor->CanBuyByCoin);
    BuyBtnOf(floor)->OnButtonClick();
    // No frame has run since the click: 1000 less the floor's price of 100 leaves 900 already.
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 900);
    EXPECT_EQ(Shown("1"), "floor_002(Clone)") << "the model stands in the room at once";
    EXPECT_EQ(GameData::Instance().CreatedModelsDic["1"]->transform()->parent(), Slot("1"));
    EXPECT_NE(UnlockedRecord().find("floor_002"), std::string::npos) << "saved before the reveal";
    WaitForReveal();
    EXPECT_EQ(floor->CurModelGld->ModelPrefab, "floor_003");
    EXPECT_EQ(floor->LevelText->text(), "Lv.2");
    // One purchase fills a third of the bar, which stood at 0 before it.
    EXPECT_NEAR(floor->ProgressBar->fillAmount(), 1.0f / 3.0f, 1e-4f);

    GameUnlockModelBtn* desk = Button("3");
    BuyBtnOf(desk)->OnButtonClick();
    WaitForReveal();
    // The desk's price of 200 comes off the 900 left after the floor.
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 700);
    NuvEvents::uiButtonClickEvent("LeaveSceneBtn");
    ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 120));

    Relaunch();
    LaunchAt(4);
    // The coins aren't set again after the restart, so the 700 must come from what was stored.
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 700);
    EXPECT_EQ(Shown("1"), "floor_002(Clone)");
    EXPECT_EQ(Shown("3"), "desk_002(Clone)");
    // Nothing was bought for the wall, so its default model has to come back beside the two bought
    // ones.
    EXPECT_EQ(Shown("2"), "wall_001(Clone)");
    EXPECT_EQ(GameData::Instance().CreatedModelsDic["3"]->transform()->parent(), Slot("3"));
    EXPECT_EQ(Button("1")->CurModelGld->ModelPrefab, "floor_003");
    EXPECT_EQ(Button("3")->CurModelGld->ModelPrefab, "desk_003");
}

TEST_F(DecorationSceneTest, TheVideoOfAnOfferBuysItsModelForNoCoins) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 0);
    LaunchAt(4);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    network->rvReady = true;
    network->autoFinishRv = true;
    EnterScene();
    // With no coins, exactly the promoted group sells by video.
    const std::string promoted = GameUiControl::m_UnlockModelBtn;
    ASSERT_FALSE(promoted.empty());
    GameUnlockModelBtn* btn = Button(promoted);
    ASSERT_TRUE(btn->CurModelGld->RvLock);
    ASSERT_TRUE(btn->RvBtn->gameObject()->activeInHierarchy());
    const std::string offered = btn->CurModelGld->ModelPrefab;
    // The key names both group and model: group 1 offering floor_002 would give
    // "ModelBtnRvKey_1_floor_002".
    EXPECT_EQ(btn->RvBtn->RvKey, "ModelBtnRvKey_" + promoted + "_" + offered);
    for (const auto& h : Gm()->UiControl->AllModelBtns) {
        if (h.get() != btn) {
            EXPECT_FALSE(h->RvBtn->gameObject()->activeSelf()) << h->SelfGroup;
        }
    }

    // Closed early: nothing is bought.
    network->autoRvReward = false;
    btn->RvBtn->OnButtonClick();
    Step(10);
    // The show counts even without a reward, which proves that the video ran and that only the
    // missing reward held the purchase back.
    EXPECT_EQ(network->rvShows, 1);
    EXPECT_FALSE(GameData::Instance().IsModelUnlocked(*btn->CurModelGld));
    EXPECT_EQ(btn->CurModelGld->ModelPrefab, offered);

    // Watched: the model is bought and placed; the coins stay as they were.
    network->autoRvReward = true;
    Step(60);
    btn->RvBtn->OnButtonClick();
    Step(3);
    EXPECT_EQ(network->rvShows, 2);
    // In the shipped table a group's models are of the category of the same name.
    EXPECT_EQ(Shown(promoted), offered + "(Clone)");
    WaitForReveal();
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 0);
    EXPECT_EQ(btn->m_LockRVIndex, 1);
    // The button has moved on to its next offer by now, so the bought model is described by a
    // fresh entry with just its prefab name.
    ModelGld bought;
    bought.ModelPrefab = offered;
    EXPECT_TRUE(GameData::Instance().IsModelUnlocked(bought));
    EXPECT_NE(UnlockedRecord().find(offered), std::string::npos);
    EXPECT_FALSE(btn->CurModelGld->RvLock) << "after a video the next offer is for coins";
}

TEST_F(DecorationSceneTest, DraggingTurnsTheViewWithinItsLimitsAndTheSweepComesBackAfterRelease) {
    LaunchAt(4);
    EnterScene();
    GameManager* gm = Gm();
    EXPECT_FLOAT_EQ(gm->m_CamEulrY, 0);
    oto::PointerEventData data(gm->m_EventSystem.get());
    gm->OnPressEvent(true, data);
    // Dragging to the right turns towards the lower bound, never past it.
    data.delta = {600, 0};
    for (int i = 0; i < 30; ++i) {
        gm->OnDragEvent(1, data);
        Step();
    }
    EXPECT_FLOAT_EQ(gm->m_CamEulrToY, gm->m_CamEulrLimit.x);
    data.delta = {-600, 0};
    // This drag has to cross the whole range from the lower bound, while the first one started at
    // 0, hence more frames.
    for (int i = 0; i < 40; ++i) {
        gm->OnDragEvent(1, data);
        Step();
    }
    EXPECT_FLOAT_EQ(gm->m_CamEulrToY, gm->m_CamEulrLimit.y);
    Step(60);
    EXPECT_NEAR(gm->m_CamEulrY, gm->m_CamEulrLimit.y, 0.5f) << "the view follows the target";
    EXPECT_NEAR(gm->CamRotateRoot->localEulerAngles().y, gm->m_CamEulrLimit.y, 0.5f);
    // Held down: no sweep, however long.
    Step(180);
    EXPECT_FLOAT_EQ(gm->m_CamEulrToY, gm->m_CamEulrLimit.y);
    // Released: a second later the sweep goes back the other way from the bound.
    gm->OnPressEvent(false, data);
    // Fifty frames stay just short of the second, so the target must still rest on the bound. The
    // 60 after them go past it, and the sweep must have left the bound by more than half a degree.
    Step(50);
    EXPECT_FLOAT_EQ(gm->m_CamEulrToY, gm->m_CamEulrLimit.y);
    Step(60);
    EXPECT_LT(gm->m_CamEulrToY, gm->m_CamEulrLimit.y - 0.5f);
    EXPECT_GT(gm->m_CamEulrToY, gm->m_CamEulrLimit.x);

    // Leaving turns the view back and prepares the level again.
    NuvEvents::uiButtonClickEvent("LeaveSceneBtn");
    ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 120));
    EXPECT_NEAR(gm->CamRotateRoot->localEulerAngles().y, 0, 0.01f);
    EXPECT_EQ(gm->CamRootTrans->localPosition(), gm->m_CamRootDefaultPos);
    EXPECT_TRUE(gm->PlayerAnim->gameObject()->activeSelf()) << "the patient is back";
}

TEST_F(DecorationSceneTest, LeavingTheSceneOnAVipLevelShowsTheOfferAgain) {
    LaunchAt(5);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    network->rvReady = true;
    Gm()->OnSelectLevelEvent(5);
    GameUiControl* ui = Gm()->UiControl.get();
    ASSERT_TRUE(ui->VipPanelAnim->gameObject()->activeSelf());
    // CurStatus is 1 while the offer is shown. It has to drop to 0 on entering the scene and
    // return to 1 on leaving it.
    ASSERT_EQ(ui->VipPanelAnim->GetInteger("CurStatus"), 1);
    EnterScene();
    EXPECT_EQ(ui->VipPanelAnim->GetInteger("CurStatus"), 0);
    EXPECT_FALSE(Gm()->PlayerAnim->gameObject()->activeSelf()) << "the patient leaves the room view";
    for (const auto& particle : ui->VipMoneyParticles) EXPECT_FALSE(particle->gameObject()->activeSelf());
    NuvEvents::uiButtonClickEvent("LeaveSceneBtn");
    ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 120));
    EXPECT_EQ(ui->VipPanelAnim->GetInteger("CurStatus"), 1);
    for (const auto& particle : ui->VipMoneyParticles) {
        EXPECT_TRUE(particle->gameObject()->activeSelf());
        // An active object alone isn't enough here: the particle system must also be running again
        // after the way back.
        EXPECT_TRUE(particle->isPlaying());
    }
    EXPECT_GT(GameData::Instance().VipRewardValue, 0) << "the offer still pays five times";
}

}  // namespace
