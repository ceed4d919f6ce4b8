/*
 * Builds a small UI world for a test and drives it by hand, with no real input or clock. Tests put
 * objects into the world through the Add helpers, then inject pointer events, and each press, move
 * or release is followed by one fixed step so that it can be handled. Recorders attached to
 * objects append what they receive to one shared log, which a test reads back as a single string.
 * Screen and time settings are static and outlive a test, so they are set before it and put back
 * after it. A derived fixture that overrides the setup must call this one first.
 */
#pragma once
// A world with a screen the size of the design resolution (768 x 1366, so canvas units are
// pixels), stepped at 1/60 s, with helpers to build rectangles and images and to press, move and
// release pointers at screen points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiSystem.h"

namespace oto::test {

// Logs every pointer event it receives as "<object>.<Event>".
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    // Not owned. While it is null, events are dropped silently; Record points it at the fixture's
    // log.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

  private:
    void Add(const char* what) {
        if (log != nullptr) log->push_back(name() + "." + what);
    }
};

class UiFixture : public testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // Leaves the safe area and multi-touch in a known state too, whatever an earlier test did to
    // them.
    void SetUp() override {
        Time::Reset();
        Screen::SetSize(768, 1366);
        Screen::ClearSafeArea();
        Screen::multiTouchEnabled = false;
        RegisterUiComponents();
    }
    void TearDown() override {
        Screen::SetSize(720, 1280);
        Screen::multiTouchEnabled = false;
        // Reset only here, so a test that sets a screen density doesn't pass it on to the next
        // one.
        ui::screenDpi = 0;
        Time::Reset();
    }

    // A null parent leaves the canvas at the root of the world; passing one makes a nested canvas.
    Canvas* AddCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // With equal anchors, sizeDelta is the size itself. With stretched ones it is added to the
    // anchored span: anchors (0, 1) to (1, 1) with a sizeDelta of (0, 900) give the parent's width
    // and a height of 900.
    RectTransform* AddRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetParent(parent, false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    // A rectangle centred at `centre` (parent units from the parent's bottom-left corner).
    RectTransform* AddBox(Transform* parent, const std::string& name, Vector2 centre, Vector2 size) {
        // Both anchors sit on the parent's bottom-left corner and the pivot is central, so the
        // anchored position is the centre. A box of 100 x 200 at (300, 300) spans x 250..350 and y
        // 200..400.
        return AddRect(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    }

    Image* AddImage(Transform* parent, const std::string& name, Vector2 centre, Vector2 size) {
        RectTransform* rt = AddBox(parent, name, centre, size);
        return rt->gameObject()->AddComponent<Image>();
    }

    // Lets a test nest boxes under a RectTransform it already holds.
    RectTransform* AddBox(RectTransform* parent, const std::string& name, Vector2 centre, Vector2 size) {
        return AddBox(parent->transform(), name, centre, size);
    }
    Image* AddImage(RectTransform* parent, const std::string& name, Vector2 centre, Vector2 size) {
        return AddImage(parent->transform(), name, centre, size);
    }

    // Recorders share one log, so the order of events across different objects can be checked as
    // well.
    EventRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<EventRecorder>();
        r->log = &log;
        return r;
    }

    EventSystem* AddEventSystem() {
        return world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    // Frame(120) simulates two seconds, however long it really takes.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Takes a step of its own, so a press, a move and a release fall in three separate frames.
    void Down(Vector2 p, int id = 0) {
        EventSystem::InjectPointerDown(id, p);
        Frame();
    }
    void MoveTo(Vector2 p, int id = 0) {
        EventSystem::InjectPointerMove(id, p);
        Frame();
    }
    void Up(Vector2 p, int id = 0) {
        EventSystem::InjectPointerUp(id, p);
        Frame();
    }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }

    // What the pointer would hit now, by object name ("" for nothing).
    std::string HitAt(Vector2 p) {
        EventSystem* es = EventSystem::current();
        // A distinct answer, so that a forgotten AddEventSystem isn't mistaken for a pointer that
        // hits nothing.
        if (es == nullptr) return "(no event system)";
        GameObject* go = es->RaycastTop(p).gameObject.get();
        return go != nullptr ? go->name() : "";
    }

    // Entries are parted by one space, in the order they arrived, as in "A.Down A.Up"; an empty
    // log gives "".
    std::string Joined() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }

    World world;
    std::vector<std::string> log;
};

}  // namespace oto::test
