/*
 * Puts up the banner strip as scene objects on a canvas of its own and runs the owner's callbacks
 * for shown, clicked and dismissed. Show builds the strip and its close button, then appends the
 * banner to the static list s_Shown, which Active reads to find the newest one still up. Closing
 * by the button goes through PressClose, which reports it, while Dismiss removes the strip
 * silently.
 */
#include "engine/simsdk/SimAdPlaceholderBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/simsdk/SimAdPlaceholderUi.h"

namespace oto::simsdk {
namespace {

const Color kStrip{0.95f, 0.93f, 0.86f, 1.0f};
const Color kText{0.2f, 0.2f, 0.22f, 1.0f};
const Color kClose{0.45f, 0.45f, 0.48f, 1.0f};

void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

SimAdPlaceholderBanner* SimAdPlaceholderBanner::Show(std::string slotId, SimBannerEvents events) {
    // Without a world nothing is built and none of the events run.
    if (World::CurrentOrNull() == nullptr) return nullptr;
    GameObject* root = adui::MakeCanvas(kObjectName, kSortingOrder);
    auto* b = root->AddComponent<SimAdPlaceholderBanner>();
    b->m_SlotId = std::move(slotId);
    b->m_Label = "Ad \xC2\xB7 banner \xC2\xB7 " + b->m_SlotId;
    b->m_Events = std::move(events);

    auto* strip = adui::MakeRect(root->transform(), "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kHeight});
    adui::AddButton(strip, b->m_Label, 26, kStrip, [b] { Run(b->m_Events.clicked); });
    if (auto* label = strip->transform()->Find("Label")) {
        if (auto* text = label->gameObject()->GetComponent<Text>()) text->SetColor(kText);
        // Clear of the close button at the right end.
        if (auto* rt = label->gameObject()->GetComponent<RectTransform>()) {
            // The close button takes 40 units plus its 6 unit margin, so ending the text 52 short
            // leaves a gap of 6.
            rt->SetOffsetMin({8, 0});
            rt->SetOffsetMax({-52, 0});
        }
    }
    auto* close = adui::MakeRect(strip->transform(), kCloseButtonName, {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                                 {-6, 0}, {40, 40});
    adui::AddButton(close, "\xC3\x97", 30, kClose, [b] { b->PressClose(); });
    b->m_Strip = strip;
    b->m_CloseBtn = close;
    s_Shown.push_back(b);
    Run(b->m_Events.shown);
    return b;
}

SimAdPlaceholderBanner* SimAdPlaceholderBanner::Active() {
    // Dismiss and OnDestroy only set m_Gone, so dead entries stay in the list until this prunes
    // them.
    std::erase_if(s_Shown, [](const Handle<SimAdPlaceholderBanner>& h) { return !h || h->m_Gone; });
    return s_Shown.empty() ? nullptr : s_Shown.back().get();
}

std::optional<SimAdPlaceholderBanner::State> SimAdPlaceholderBanner::Current() {
    SimAdPlaceholderBanner* b = Active();
    if (b == nullptr) return std::nullopt;
    return b->state();
}

SimAdPlaceholderBanner::State SimAdPlaceholderBanner::state() const {
    return {m_SlotId, m_Label, adui::ScreenRect(m_Strip.get()), adui::ScreenRect(m_CloseBtn.get())};
}

void SimAdPlaceholderBanner::PressClose() {
    if (m_Gone) return;
    // Dismissing first means the callback already finds this banner absent from Active.
    Dismiss();
    Run(m_Events.dismissed);
}

void SimAdPlaceholderBanner::Dismiss() {
    m_Gone = true;
    if (gameObject() != nullptr && !gameObject()->IsMarkedForDestroy()) Destroy(gameObject());
}

void SimAdPlaceholderBanner::OnDestroy() {
    m_Gone = true;
}

}  // namespace oto::simsdk
