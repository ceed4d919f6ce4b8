// One UI frame of a HUD-like tree (about 170 elements: a top bar with the coin counter, a day
// bar of 6 items, a tool bar of 8 icons, 3 popups stacked, a scroll list of 30 items): the
// layout pass and hit tests should cost well under 0.2 ms of CPU in a release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace oto;

// Builds the widget tree once and then replays frames on it. It works through process-wide state
// (Screen, Time, UiSystem, EventSystem), so a second Hud alive at the same time would share all of
// that and disturb the numbers.
class Hud {
  public:
    Hud() {
        Debug::SetStderrEnabled(false);
        Time::Reset();
        // The hit points in kPoints and the tap in Tap are given in pixels of this screen, so a
        // change of size here has to be carried over to them and to the reset after the all-dirty
        // benchmark.
        Screen::SetSize(1080, 2340);
        // Made before the first widget, because AddImage hands this one sprite to each image and
        // button in the tree.
        m_Sprite =
            Sprite::Create("UI/atlas", {1024, 1024}, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
        GameObject* root = m_World.CreateGameObject("HudCanvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        m_World.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        Transform* canvas = root->transform();

        // Top bar: background, coin icon, coin counter, settings button.
        RectTransform* top = Rect(canvas, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 140});
        AddImage(top, true);
        AddImage(Rect(top->transform(), "CoinIcon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {80, 80}),
                 false);
        // Kept in a field because Frame rewrites this text while it runs with changes.
        m_Coins = AddText(Rect(top->transform(), "Coins", {0, 0}, {0.5f, 1}, {0, 0.5f}, {110, 0}, {-110, 0}),
                          "1200");
        AddButton(Rect(top->transform(), "SettingBtn", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {90, 90}));

        // Day bar: six items, each a background, a number and a check mark.
        RectTransform* days = Rect(canvas, "DayBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, 110});
        AddImage(days, true);
        days->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
        for (int i = 0; i < 6; ++i) {
            RectTransform* item = Rect(days->transform(), "Day" + std::to_string(i), {0, 0}, {0, 0},
                                       {0.5f, 0.5f}, {0, 0}, {100, 100});
            AddImage(item, true);
            AddText(Stretch(item->transform(), "Number"), std::to_string(i + 1));
            AddImage(Rect(item->transform(), "Check", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}), false);
        }

        // Tool bar: eight icons, each a background, the tool and a finished mark.
        RectTransform* tools = Rect(canvas, "ToolBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -270}, {-40, 120});
        auto* row = tools->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // Spare width in the bar is not shared out among the icons; the day bar above leaves this
        // setting at its default.
        row->childForceExpandWidth = false;
        row->spacing = 6;
        for (int i = 0; i < 8; ++i) {
            RectTransform* icon = Rect(tools->transform(), "Tool" + std::to_string(i), {0, 0}, {0, 0},
                                       {0.5f, 0.5f}, {0, 0}, {90, 90});
            AddImage(icon, true);
            AddImage(Stretch(icon->transform(), "Icon"), false);
            AddImage(Rect(icon->transform(), "Finished", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {28, 28}), false);
        }

        // The scroll list of the level selection: 30 rows in a grid sized by a fitter.
        RectTransform* view = Rect(canvas, "LevelList", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-80, 900});
        AddImage(view, true);
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content =
            Rect(view->transform(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        // Two columns make 15 rows of the 30 items. With no padding that is 15 * 120 + 14 * 12 =
        // 1968 units of height, which the fitter below gives to the content, whose own height
        // starts at 0. The view is 900 high, so there are 1068 units to scroll.
        auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {300, 120};
        grid->spacing = {12, 12};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 30; ++i) {
            // The 10 by 10 size is only a start value: the grid lays each item out at its cell
            // size of 300 by 120.
            RectTransform* item = Rect(content->transform(), "Level" + std::to_string(i), {0, 0}, {0, 0},
                                       {0.5f, 0.5f}, {0, 0}, {10, 10});
            AddButton(item);
            AddText(Stretch(item->transform(), "Label"), "Level " + std::to_string(i + 1));
            AddImage(Rect(item->transform(), "Gift", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {60, 60}),
                     false);
        }
        m_Scroll = view->gameObject()->AddComponent<ScrollRect>();
        m_Scroll->content = content;
        m_Scroll->horizontal = false;
        m_Content = content;

        // Three popups stacked on their own canvases: dim background, body, title, two buttons
        // with labels, a close button.
        for (int p = 0; p < 3; ++p) {
            // Not made through Rect, since the popup carries a Canvas of its own. No RectTransform
            // is added here, yet the one fetched below is used without a check, so adding the
            // Canvas has to bring it along.
            GameObject* popup = m_World.CreateGameObject("Popup" + std::to_string(p));
            popup->transform()->SetParent(canvas, false);
            auto* pc = popup->AddComponent<Canvas>();
            pc->overrideSorting = true;
            // Orders 10, 11 and 12: the last popup built is the topmost, which is why Frame
            // animates m_PopupBody[2].
            pc->sortingOrder = 10 + p;
            RectTransform* prt = popup->GetComponent<RectTransform>();
            prt->SetAnchorMin({0, 0});
            prt->SetAnchorMax({1, 1});
            prt->SetSizeDelta({0, 0});
            AddImage(Stretch(popup->transform(), "Dim"), false)->SetColor({0, 0, 0, 0.6f});
            RectTransform* body = Rect(popup->transform(), "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0, p * 40.0f}, {620, 760});
            body->gameObject()->AddComponent<CanvasGroup>();
            AddImage(body, true);
            AddText(Rect(body->transform(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 80}),
                    "Congratulations");
            for (int b = 0; b < 2; ++b) {
                // Centres at -150 and 150 with a width of 260 put the buttons at -280 to -20 and
                // 20 to 280, leaving a gap of 40 inside a body that reaches 310 to either side.
                RectTransform* btn = Rect(body->transform(), "Btn" + std::to_string(b), {0.5f, 0}, {0.5f, 0},
                                          {0.5f, 0}, {b == 0 ? -150.0f : 150.0f, 60}, {260, 100});
                AddButton(btn);
                AddText(Stretch(btn->transform(), "Label"), b == 0 ? "Claim" : "x3");
            }
            AddButton(Rect(body->transform(), "CloseBtn", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {80, 80}));
            m_PopupBody[p] = body;
        }
        // The first layout of the new tree happens here, during construction, so that no timed
        // frame pays for it.
        UiSystem::Instance().Update();
        // The bars, list and popups come to 4 + 19 + 25 + 92 + 27 = 167 objects. This has to be
        // read after the last one is created.
        m_Elements = m_World.ObjectCount() - 2;  // all but the canvas root's own and the event system
    }

    // One frame's UI work: something moves (the top popup scales in, the list scrolls, the coin
    // counter counts), the layout pass runs, and a few points are hit-tested.
    void Frame(bool changes) {
        if (changes) {
            ++m_Tick;
            // Runs from 0.5 up to about 0.98 and starts over every 30 ticks; tick 15 gives 0.75.
            // Each tick differs from the one before, so the scale really changes every frame.
            const float s = 0.5f + 0.5f * static_cast<float>(m_Tick % 30) / 30.0f;
            m_PopupBody[2]->transform()->SetLocalScale({s, s, 1});
            // At most 199, well within the scrollable 1068, so the list is never pushed past its
            // end.
            m_Content->SetAnchoredPosition({0, static_cast<float>(m_Tick % 200)});
            m_Coins->SetText(std::to_string(1200 + m_Tick % 50));
        }
        UiSystem::Instance().Update();
        for (const Vector2& p : kPoints) {
            // Clearing keeps the vector's capacity, so after the first frames the hit tests need
            // not grow it again. Only the last point's hits remain after the loop.
            m_Hits.clear();
            UiSystem::Instance().Raycast(p, m_Hits, false);
        }
        benchmark::DoNotOptimize(m_Hits.data());
    }

    // The plain approach for comparison: every rectangle computed again (the screen height
    // changes by a pixel each frame, so nothing in the cache holds).
    void FrameAllDirty() {
        ++m_Tick;
        // The height alternates between 2340 and 2341. Frame is called without changes and leaves
        // m_Tick alone, so the tick advances once per frame and the parity flips each time.
        Screen::SetSize(1080, 2340 + (m_Tick & 1));
        Frame(false);
    }

    // A whole tap through the event system: down and up on a list item, and the frame's pass.
    void Tap() {
        EventSystem::InjectPointerDown(0, {300, 700});
        EventSystem::InjectPointerUp(0, {300, 700});
        // Both pointer events are injected before this single step, so one iteration covers the
        // whole tap. The pass runs through the world's step here, not through a direct call to
        // UiSystem.
        m_World.Step(1.0f / 60.0f);
    }

    // Builds the list anew on each call, from whatever layout the last pass left; it does not run
    // the layout pass itself.
    const UiDrawList& DrawList() { return UiSystem::Instance().BuildDrawList(); }
    [[nodiscard]] int elements() const { return m_Elements; }
    [[nodiscard]] int graphics() const { return static_cast<int>(UiSystem::Instance().graphics().size()); }

  private:
    // The size is a delta to the anchors. Where both anchors coincide it is the full size, as with
    // the 80 by 80 coin icon; where they lie apart it is added to the span between them, so -80
    // makes the level list 80 narrower than its parent.
    RectTransform* Rect(Transform* parent, const std::string& name, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                        Vector2 pos, Vector2 size) {
        GameObject* go = m_World.CreateGameObject(name);
        go->transform()->SetParent(parent, false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(aMin);
        rt->SetAnchorMax(aMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    RectTransform* Stretch(Transform* parent, const std::string& name) {
        return Rect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    Image* AddImage(RectTransform* rt, bool sliced) {
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetSprite(m_Sprite);
        if (sliced) img->SetType(Image::Type::Sliced);
        return img;
    }
    Text* AddText(RectTransform* rt, const std::string& s) {
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(36);
        t->SetAlignment(TextAnchor::MiddleCenter);
        // Labels stay out of hit testing, so a point on one finds the image or button behind it.
        t->raycastTarget = false;
        return t;
    }
    void AddButton(RectTransform* rt) {
        AddImage(rt, true);
        rt->gameObject()->AddComponent<Button>();
    }

    // All four lie inside the 1080 by 2340 screen. The third is its exact centre, where the bodies
    // of all three popups overlap.
    static constexpr Vector2 kPoints[4] = {{540, 2300}, {300, 700}, {540, 1170}, {1000, 2000}};
    World m_World;
    std::shared_ptr<Sprite> m_Sprite;
    // These pointers, like the ones below, do not own anything: the objects belong to m_World, and
    // nothing in this class destroys them before it.
    RectTransform* m_PopupBody[3] = {};
    RectTransform* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
    Text* m_Coins = nullptr;
    std::vector<RaycastResult> m_Hits;
    int m_Tick = 0;
    int m_Elements = 0;
};

// Built on the first call and shared by all the benchmarks, so construction stays outside the
// timed loops. Ticks, scroll offset and popup scale therefore carry over from one benchmark to the
// next.
Hud& TheHud() {
    static Hud hud;
    return hud;
}

void BM_UiFrame_LayoutAndHitTest_Static(benchmark::State& state) {
    Hud& hud = TheHud();
    for (auto _ : state) hud.Frame(false);
    state.counters["elements"] = hud.elements();
    state.counters["graphics"] = hud.graphics();
}
BENCHMARK(BM_UiFrame_LayoutAndHitTest_Static)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_LayoutAndHitTest_WithChanges(benchmark::State& state) {
    Hud& hud = TheHud();
    for (auto _ : state) hud.Frame(true);
    state.counters["elements"] = hud.elements();
}
BENCHMARK(BM_UiFrame_LayoutAndHitTest_WithChanges)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_LayoutAndHitTest_EverythingDirty(benchmark::State& state) {
    Hud& hud = TheHud();
    for (auto _ : state) hud.FrameAllDirty();
    // The Hud outlives this benchmark, and the loop may end on 2341; the later ones expect the
    // original size.
    Screen::SetSize(1080, 2340);
}
BENCHMARK(BM_UiFrame_LayoutAndHitTest_EverythingDirty)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_DrawList(benchmark::State& state) {
    Hud& hud = TheHud();
    std::size_t vertices = 0;
    // Keeping the size gives the result a use and saves a rebuild for the first counter. The
    // command count below does build the list once more, but outside the timed loop.
    for (auto _ : state) vertices = hud.DrawList().vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["commands"] = static_cast<double>(hud.DrawList().commands.size());
}
BENCHMARK(BM_UiFrame_DrawList)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_TapThroughTheEventSystem(benchmark::State& state) {
    Hud& hud = TheHud();
    for (auto _ : state) hud.Tap();
}
BENCHMARK(BM_UiFrame_TapThroughTheEventSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
