// The coin bar: registered by name, counting to a new balance over frames after its delay,
// clamping what it stores, lifted above the popups and put back; and the UI layers under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "src/data/NuvKeys.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvUiLayer.h"
#include "tests/src/ui/UiFrameworkFixture.h"

namespace {

class NuvCurrencyBarTest : public UiFrameworkFixture {
  protected:
    // The game's coin bar, on the UI root's canvas, with the stored balance.
    NuvCurrencyBarControl* MakeBar(int balance) {
        NuvKeys::SetCurrency("Gold", balance);
        oto::GameObject* go = oto::Instantiate(oto::Prefab::Load("UI/NuvCurrencyBar"), uiRoot->transform());
        EXPECT_NE(go, nullptr);
        return go != nullptr ? go->GetComponent<NuvCurrencyBarControl>() : nullptr;
    }
    static std::string Shown(NuvCurrencyBarControl* bar) { return bar->ValueText->text(); }
};

TEST_F(NuvCurrencyBarTest, FortyCoinsCountUpWithinTheEightTenthsAfterTheDelay) {
    NuvCurrencyBarControl* bar = MakeBar(300);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(NuvCurrencyBarControl::GetCurrencyBar("Gold"), bar);
    EXPECT_EQ(Shown(bar), "300");

    EXPECT_TRUE(NuvCurrencyBarControl::AddCurrency("Gold", 40, true, 0.65f));
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 340) << "stored at once";
    StepSeconds(0.6f);
    EXPECT_EQ(Shown(bar), "300") << "nothing moves during the delay";

    // Then it counts in small steps, every frame, and lands on the new balance in 0.8 s.
    std::string last = Shown(bar);
    int changes = 0;
    int framesToEnd = 0;
    for (int frame = 1; frame <= 60 && Shown(bar) != "340"; ++frame) {
        Step();
        if (Shown(bar) != last) ++changes;
        last = Shown(bar);
        framesToEnd = frame;
    }
    EXPECT_EQ(Shown(bar), "340");
    EXPECT_GE(changes, 30) << "a frame-by-frame count, not a jump";
    EXPECT_GE(framesToEnd, 50);
    EXPECT_LE(framesToEnd, 56) << "0.8 s after the 0.65 s delay, give or take a frame";
    Step(10);
    EXPECT_EQ(Shown(bar), "340");
}

TEST_F(NuvCurrencyBarTest, TheStoredBalanceIsClampedToItsRange) {
    struct Case {
        const char* name;
        int balance;
        int add;
        int stored;
    };
    const Case cases[] = {{"spending more than there is", 300, -500, 0},
                          {"past the largest balance", 2147483000, 1000, 2147483647},
                          {"a plain purchase", 500, -120, 380}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelaunchUi();
        NuvCurrencyBarControl* bar = MakeBar(c.balance);
        ASSERT_NE(bar, nullptr);
        bar->AddValue(c.add, true, 0);
        EXPECT_EQ(NuvKeys::GetCurrency("Gold"), c.stored);
        StepSeconds(1.0f);
        EXPECT_EQ(Shown(bar), std::to_string(c.stored));
    }
    // Without saving the bar shows the new value and the store keeps the old one.
    RelaunchUi();
    NuvCurrencyBarControl* bar = MakeBar(100);
    bar->AddValue(50, false, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(Shown(bar), "150");
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 100);
}

TEST_F(NuvCurrencyBarTest, TheRegistryLogsMissingAndDuplicateBarsAndFreesTheNameOfAGoneOne) {
    EXPECT_FALSE(NuvCurrencyBarControl::AddCurrency("Gold", 40, true, 0));
    EXPECT_EQ(log().Count("货币增加失败： Gold   40"), 1);
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 0);

    NuvCurrencyBarControl* first = MakeBar(10);
    NuvCurrencyBarControl* second = MakeBar(10);
    EXPECT_EQ(log().Count("NuvCurrencyBarControl 已经存在名为[Gold]的货币条"), 1);
    EXPECT_EQ(NuvCurrencyBarControl::GetCurrencyBar("Gold"), first);

    // The first bar goes with its scene; a bar made afterwards under the same name is the one.
    oto::Destroy(first->gameObject());
    oto::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(NuvCurrencyBarControl::GetCurrencyBar("Gold"), nullptr);
    NuvCurrencyBarControl* third = MakeBar(10);
    EXPECT_EQ(NuvCurrencyBarControl::GetCurrencyBar("Gold"), third);
    EXPECT_TRUE(NuvCurrencyBarControl::AddCurrency("Gold", 5, true, 0));
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 15);
}

TEST_F(NuvCurrencyBarTest, TheBarRisesAboveThePopupsAndGoesBack) {
    NuvCurrencyBarControl* bar = MakeBar(0);
    ASSERT_EQ(bar->AllLayers.size(), 1u);
    auto* canvas = bar->GetComponent<oto::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Lifted in the frame it was made, before its first frame: the original order is kept.
    bar->ShowAtTopLayer(95);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 95);
    Step();
    bar->HideAtLowLayer();
    EXPECT_EQ(canvas->sortingOrder, 0);
}

TEST_F(NuvCurrencyBarTest, UiLayersLiftByIdAndByCountedGroups) {
    auto makeLayer = [this](const std::string& id, const std::string& group, int order, int offset) {
        oto::GameObject* go = world().CreateGameObject(id);
        go->transform()->SetParent(uiRoot->transform(), false);
        go->AddComponent<oto::RectTransform>();
        go->AddComponent<oto::Canvas>()->sortingOrder = order;
        go->SetActive(false);  // fields first, as a template sets them
        auto* layer = go->AddComponent<NuvUiLayer>();
        layer->UnqueId = id;
        layer->GroupId = group;
        layer->OffsetLayer = offset;
        go->SetActive(true);
        return go->GetComponent<oto::Canvas>();
    };
    oto::Canvas* a = makeLayer("A", "Reward", 10, 2);
    oto::Canvas* b = makeLayer("B", "Reward", 20, 0);
    Step();
    EXPECT_EQ(NuvUiLayer::UiLayerDic["A"]->OldLayer, 8);

    NuvUiLayer::SetAsTopLayerById("A", 95);
    EXPECT_EQ(a->sortingOrder, 97) << "the layer plus its offset";
    NuvUiLayer::SetAsLowLayerById("A");
    EXPECT_EQ(a->sortingOrder, 10);

    // Two lifts of the group need two lowerings.
    NuvUiLayer::SetAsTopLayerByGroup("Reward", 95);
    NuvUiLayer::SetAsTopLayerByGroup("Reward", 96);
    EXPECT_EQ(b->sortingOrder, 96);
    NuvUiLayer::SetAsLowLayerByGroup("Reward");
    EXPECT_EQ(b->sortingOrder, 96);
    NuvUiLayer::SetAsLowLayerByGroup("Reward");
    EXPECT_EQ(a->sortingOrder, 10);
    EXPECT_EQ(b->sortingOrder, 20);

    oto::Destroy(a->gameObject());
    Step();
    EXPECT_EQ(NuvUiLayer::UiLayerDic.count("A"), 0u);
    EXPECT_EQ(NuvUiLayer::UiLayerGroupDic["Reward"].size(), 1u);
}

}  // namespace
