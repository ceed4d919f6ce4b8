// Which object a pointer hits, and the events the event system makes of presses, moves and
// releases.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace oto::test {
namespace {

// Takes presses and clicks only (a button inside a scroll list).
class PressOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ".Down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ".Up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ".Click"); }
};

// Takes drags only (the list itself).
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ".BeginDrag"); }
    void OnDrag(PointerEventData&) override { log->push_back(name() + ".Drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(name() + ".EndDrag"); }
};

class UiEventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        events = AddEventSystem();
    }
    EventSystem* events = nullptr;
};

TEST_F(UiEventSystemTest, TheTopmostRaycastTargetIsHit) {
    Canvas* low = AddCanvas("Low", 0);
    Image* back = AddImage(low->transform(), "Back", {200, 200}, {200, 200});
    Image* front = AddImage(low->transform(), "Front", {250, 250}, {200, 200});
    // Later siblings draw later, on top.
    EXPECT_EQ(HitAt({260, 260}), "Front");
    EXPECT_EQ(HitAt({120, 120}), "Back");
    EXPECT_EQ(HitAt({600, 600}), "");

    // A canvas with a higher sorting order is above, wherever it stands in the hierarchy.
    Canvas* high = AddCanvas("High", 5);
    Image* popup = AddImage(high->transform(), "Popup", {260, 260}, {50, 50});
    EXPECT_EQ(HitAt({260, 260}), "Popup");
    high->sortingOrder = -1;
    EXPECT_EQ(HitAt({260, 260}), "Front");
    high->sortingOrder = 5;

    // Graphics that take no raycasts, or whose group does not block them, let the pointer through.
    popup->raycastTarget = false;
    EXPECT_EQ(HitAt({260, 260}), "Front");
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({260, 260}), "Back");
    // An invisible group still blocks; a group that is not interactable still blocks.
    group->blocksRaycasts = true;
    group->alpha = 0;
    group->interactable = false;
    EXPECT_EQ(HitAt({260, 260}), "Front");

    // A nested canvas that overrides sorting rises above the higher canvas; without the
    // override it is part of its parent canvas.
    popup->raycastTarget = true;
    Canvas* nested = AddCanvas("Nested", 10, low->transform());
    RectTransform* box = nested->rectTransform();
    box->SetAnchorMin({0, 0});
    box->SetAnchorMax({0, 0});
    box->SetAnchoredPosition({260, 260});
    AddImage(nested->transform(), "Tip", {50, 50}, {40, 40});
    EXPECT_EQ(HitAt({260, 260}), "Popup");
    nested->overrideSorting = true;
    EXPECT_EQ(HitAt({260, 260}), "Tip");

    // Hidden, shrunk to nothing, or clipped away: not hit.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt({120, 120}), "");
    back->gameObject()->SetActive(true);
    back->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(HitAt({120, 120}), "");
    back->transform()->SetLocalScale({1, 1, 1});
    RectTransform* viewport = AddBox(low->transform(), "Viewport", {600, 600}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    AddImage(viewport, "Row", {50, 150}, {100, 100});  // above the viewport: clipped
    AddImage(viewport, "Visible", {50, 50}, {100, 100});
    EXPECT_EQ(HitAt({600, 700}), "");
    EXPECT_EQ(HitAt({600, 600}), "Visible");
    (void)back;
}

TEST_F(UiEventSystemTest, AClickNeedsTheDownAndTheUpOnTheSameTarget) {
    Canvas* canvas = AddCanvas("Canvas");
    Record(AddImage(canvas->transform(), "A", {100, 100}, {100, 100})->gameObject());
    Record(AddImage(canvas->transform(), "B", {300, 100}, {100, 100})->gameObject());

    Tap({100, 100});
    EXPECT_EQ(Joined(), "A.Down A.Up A.Click");

    log.clear();
    Down({100, 100});
    Up({300, 100});  // released over B: the press ends on A, no click anywhere
    EXPECT_EQ(Joined(), "A.Down A.Up");

    log.clear();
    Down({100, 100});
    MoveTo({105, 600});  // off the button (beyond the drag threshold, but A takes the drag)
    MoveTo({100, 100});
    Up({100, 100});
    EXPECT_EQ(Joined(), "A.Down A.BeginDrag A.Drag A.Drag A.Up A.Click A.EndDrag");
}

TEST_F(UiEventSystemTest, DragBeginsAtTheThresholdAndMovesMergeWithinAFrame) {
    Canvas* canvas = AddCanvas("Canvas");
    Record(AddImage(canvas->transform(), "Pad", {300, 300}, {400, 400})->gameObject());
    Down({200, 200});
    MoveTo({209, 200});
    EXPECT_EQ(Joined(), "Pad.Down");
    MoveTo({210, 200});
    EXPECT_EQ(Joined(), "Pad.Down Pad.BeginDrag Pad.Drag");
    // Three moves in one frame are one drag step, with the whole delta.
    log.clear();
    EventSystem::InjectPointerMove(0, {220, 200});
    EventSystem::InjectPointerMove(0, {230, 200});
    EventSystem::InjectPointerMove(0, {240, 205});
    Frame();
    EXPECT_EQ(Joined(), "Pad.Drag");
    const PointerEventData* p = events->GetPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->delta, (Vector2{30, 5}));
    EXPECT_TRUE(p->dragging);
    log.clear();
    Up({240, 205});
    EXPECT_EQ(Joined(), "Pad.Up Pad.Click Pad.EndDrag");
    EXPECT_EQ(events->GetPointer(0), nullptr);

    // A denser screen needs a longer move: 10 at 160 dots per inch is 30 at 480.
    EXPECT_EQ(EventSystem::ScaledDragThreshold(10, 0), 10);
    EXPECT_EQ(EventSystem::ScaledDragThreshold(10, 480), 30);
    ui::screenDpi = 480;
    log.clear();
    Down({200, 200});
    MoveTo({225, 200});
    EXPECT_EQ(Joined(), "Pad.Down");
    MoveTo({230, 200});
    EXPECT_EQ(Joined(), "Pad.Down Pad.BeginDrag Pad.Drag");
    Up({230, 200});
    ui::screenDpi = 0;
}

TEST_F(UiEventSystemTest, EventsBubbleToTheFirstHandlerAndADragElsewhereCancelsTheClick) {
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* list = AddBox(canvas->transform(), "List", {300, 300}, {400, 400});
    list->gameObject()->AddComponent<Image>();
    list->gameObject()->AddComponent<DragOnly>()->log = &log;
    // The item has a press handler; its icon has none, so the icon's hits go to the item.
    RectTransform* item = AddBox(list, "Item", {200, 200}, {100, 100});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<PressOnly>()->log = &log;
    AddImage(item, "Icon", {50, 50}, {40, 40});

    Tap({300, 300});
    EXPECT_EQ(Joined(), "Item.Down Item.Up Item.Click");

    // Dragging the list from the item: the item's press ends when the drag begins.
    log.clear();
    Down({300, 300});
    MoveTo({300, 330});
    Up({300, 330});
    EXPECT_EQ(Joined(), "Item.Down List.BeginDrag Item.Up List.Drag List.EndDrag");
}

TEST_F(UiEventSystemTest, SwitchingTheEventSystemOffStopsEveryTouchAtTheSource) {
    Canvas* canvas = AddCanvas("Canvas");
    Record(AddImage(canvas->transform(), "A", {100, 100}, {100, 100})->gameObject());
    events->SetEnabled(false);
    Tap({100, 100});
    EXPECT_EQ(Joined(), "");
    // Input from while it was off is not delivered later either.
    EventSystem::InjectPointerDown(0, {100, 100});
    events->SetEnabled(true);
    Frame();
    EXPECT_EQ(Joined(), "");

    // Switched off during a press: the press is dropped, its release reaches nobody.
    Down({100, 100});
    events->SetEnabled(false);
    events->SetEnabled(true);
    Up({100, 100});
    EXPECT_EQ(Joined(), "A.Down");
    EXPECT_EQ(events->pressedPointerCount(), 0);
}

TEST_F(UiEventSystemTest, OnlyTheFirstFingerCountsUnlessMultiTouchIsOn) {
    Canvas* canvas = AddCanvas("Canvas");
    Record(AddImage(canvas->transform(), "A", {100, 100}, {100, 100})->gameObject());
    Record(AddImage(canvas->transform(), "B", {300, 100}, {100, 100})->gameObject());
    Down({100, 100}, 0);
    Tap({300, 100}, 1);
    Up({100, 100}, 0);
    EXPECT_EQ(Joined(), "A.Down A.Up A.Click");

    log.clear();
    Screen::multiTouchEnabled = true;
    Down({100, 100}, 0);
    Tap({300, 100}, 1);
    Up({100, 100}, 0);
    EXPECT_EQ(Joined(), "A.Down B.Down B.Up B.Click A.Up A.Click");
}

TEST_F(UiEventSystemTest, PressesOnNoUiGoToTheWorldListenerAndPointerOverTellsThemApart) {
    Canvas* canvas = AddCanvas("Canvas");
    AddImage(canvas->transform(), "Button", {100, 100}, {100, 100});
    std::vector<std::string> heard;
    events->worldPointerDown.Add(this, 1, [&](const PointerEventData& p) {
        heard.push_back("down " + std::to_string(static_cast<int>(p.position.x)));
    });
    events->worldPointerDrag.Add(this, 2, [&](const PointerEventData& p) {
        heard.push_back("drag " + std::to_string(static_cast<int>(p.delta.x)));
    });
    events->worldPointerUp.Add(this, 3, [&](const PointerEventData&) { heard.push_back("up"); });

    Down({500, 500});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    MoveTo({520, 500});
    Up({520, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"down 500", "drag 20", "up"}));

    Down({100, 100});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    Up({100, 100});
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiEventSystemTest, ButtonsClickOnlyWhileTheyAndTheirGroupsAreInteractable) {
    Canvas* canvas = AddCanvas("Canvas");
    Image* image = AddImage(canvas->transform(), "Start", {100, 100}, {100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(this, 0, [&] { ++clicks; });
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);

    // Pressed, the target graphic takes the pressed colour; released, it is no longer pressed.
    Down({100, 100});
    EXPECT_NEAR(image->tintColor().r, button->colors.pressedColor.r, 1e-5f);
    Up({100, 100});
    EXPECT_NE(image->tintColor().r, button->colors.pressedColor.r);
    EXPECT_EQ(clicks, 2);

    button->SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(image->tintColor().a, button->colors.disabledColor.a, 1e-5f);
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    // The transition follows the group as well.
    EXPECT_NEAR(image->tintColor().a, button->colors.disabledColor.a, 1e-5f);
    group->interactable = true;
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace oto::test
