/*
 * Shows a fake ad on a canvas of its own, counts its seconds down and reports what happens through
 * callbacks. Show creates the component, fills it in and builds the interface; Update then runs
 * the clock until EndCountdown unlocks closing or, in automatic runs, answers at once. Both
 * buttons end in Finish, which reports the close and calls Dismiss. Two flags steer all of this:
 * m_Completed opens the way for PressClose and blocks PressSkip, and m_Finished stops everything.
 * The static s_Active handle keeps a second ad from being shown meanwhile.
 */
#include "engine/simsdk/SimAdPlaceholder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/simsdk/SimAdPlaceholderUi.h"
#include "engine/simsdk/SimSdkSettings.h"

namespace oto::simsdk {
namespace {

const Color kBackdrop{0.07f, 0.08f, 0.10f, 0.97f};
const Color kPanel{0.16f, 0.18f, 0.22f, 1.0f};
const Color kTitle{1.0f, 0.82f, 0.2f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.7f, 0.72f, 0.76f, 1};
const Color kSkip{0.32f, 0.33f, 0.38f, 0.95f};
const Color kClose{0.84f, 0.26f, 0.24f, 1.0f};

std::string Title(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::RewardVideo:
            return "Rewarded video";
        case SimAdKind::VideoInterstitial:
            return "Video interstitial";
        case SimAdKind::Interstitial:
            return "Interstitial";
    }
    // Reached only by a value outside the enum; the switch names every kind.
    return "Ad";
}

// Callers may leave any event unset, and calling an empty std::function would throw.
void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

// Identifier form of the kind, unlike Title, which gives the words shown on the panel.
std::string_view Name(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::RewardVideo:
            return "reward_video";
        case SimAdKind::VideoInterstitial:
            return "video_interstitial";
        case SimAdKind::Interstitial:
            return "interstitial";
    }
    return "interstitial";
}

// Also returns null when there is no current world to put the canvas in; the events are then
// dropped without being called.
SimAdPlaceholder* SimAdPlaceholder::Show(SimAdKind kind, std::string slotId, SimAdPlaceholderEvents events) {
    if (s_Active || World::CurrentOrNull() == nullptr) return nullptr;
    GameObject* root = adui::MakeCanvas(kObjectName, kSortingOrder);
    auto* p = root->AddComponent<SimAdPlaceholder>();
    p->m_Kind = kind;
    p->m_SlotId = std::move(slotId);
    p->m_Events = std::move(events);
    const SimSdkSettings& settings = SimSdkSettings::Current();
    p->m_SecondsLeft = p->isVideo() ? settings.videoSeconds : settings.interstitialSeconds;
    // Build reads the kind, the slot id and the remaining seconds, so they have to be set by now.
    p->Build();
    // Set before `shown` runs, so that callback already finds this placeholder through Active().
    s_Active = p;
    Run(p->m_Events.shown);
    return p;
}

SimAdPlaceholder* SimAdPlaceholder::Active() {
    return s_Active.get();
}

std::optional<SimAdPlaceholder::State> SimAdPlaceholder::Current() {
    SimAdPlaceholder* p = Active();
    if (p == nullptr) return std::nullopt;
    return p->state();
}

// Creates the whole interface once; later changes only switch the two buttons and rewrite the
// countdown text. The click handlers capture this component and look up m_Events when they run.
void SimAdPlaceholder::Build() {
    Transform* root = transform();
    auto* backdrop = adui::MakeFill(root, "Backdrop");
    adui::AddClickArea(backdrop, kBackdrop, [this] { Run(m_Events.clicked); });

    auto* panel = adui::MakeRect(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 620});
    adui::AddImage(panel, kPanel, false);
    adui::AddText(adui::MakeRect(panel->transform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, 150}, {560, 240}),
                  "Ad", 180, kTitle);
    adui::AddText(adui::MakeRect(panel->transform(), "Kind", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, -10}, {560, 70}),
                  Title(m_Kind), 48, kWhite);
    adui::AddText(adui::MakeRect(panel->transform(), "Slot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, -80}, {560, 50}),
                  "slot " + m_SlotId, 30, kGrey);
    m_Countdown = adui::AddText(adui::MakeRect(panel->transform(), "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0, -190}, {560, 70}),
                                "", 40, kWhite);

    auto* skip = adui::MakeRect(root, kSkipButtonName, {0, 1}, {0, 1}, {0, 1}, {32, -48}, {200, 88});
    adui::AddButton(skip, "Skip", 40, kSkip, [this] { PressSkip(); });
    // A plain interstitial cannot be skipped, only closed after its countdown.
    skip->gameObject()->SetActive(isVideo());
    m_SkipBtn = skip;

    auto* close = adui::MakeRect(root, kCloseButtonName, {1, 1}, {1, 1}, {1, 1}, {-32, -48}, {200, 88});
    adui::AddButton(close, "Close", 40, kClose, [this] { PressClose(); });
    // Hidden until EndCountdown; PressClose refuses before then as well.
    close->gameObject()->SetActive(false);
    m_CloseBtn = close;
    RefreshTexts();
}

// A snapshot taken by value. Once finished, both buttons count as hidden even if their objects
// still exist, and their rectangles keep the default value.
SimAdPlaceholder::State SimAdPlaceholder::state() const {
    State s;
    s.kind = m_Kind;
    s.slotId = m_SlotId;
    // The last step usually overshoots: 0.010 s left minus a 0.016 s frame is -0.006, reported as
    // 0.
    s.secondsLeft = std::max(0.0, m_SecondsLeft);
    s.completed = m_Completed;
    RectTransform* close = m_CloseBtn.get();
    RectTransform* skip = m_SkipBtn.get();
    s.closeVisible = !m_Finished && close != nullptr && close->gameObject()->activeInHierarchy();
    s.skipVisible = !m_Finished && skip != nullptr && skip->gameObject()->activeInHierarchy();
    if (s.closeVisible) s.closeRect = adui::ScreenRect(close);
    if (s.skipVisible) s.skipRect = adui::ScreenRect(skip);
    return s;
}

void SimAdPlaceholder::Update() {
    // The countdown ends once; after that the placeholder only waits for its close button.
    if (m_Finished || m_Completed) return;
    m_SecondsLeft -= Time::unscaledDeltaTime();
    if (m_SecondsLeft <= 0) {
        EndCountdown();
    } else {
        RefreshTexts();
    }
}

void SimAdPlaceholder::EndCountdown() {
    const SimSdkSettings& settings = SimSdkSettings::Current();
    // Has to come before m_Completed is set, because PressSkip ignores a completed ad. This path
    // reports skipped and closed but not completed.
    if (settings.autoAnswerAds && isVideo() && settings.adVideo == AdVideoChoice::Close) {
        // The simulated player closes videos early.
        PressSkip();
        return;
    }
    m_Completed = true;
    if (RectTransform* skip = m_SkipBtn.get()) skip->gameObject()->SetActive(false);
    if (RectTransform* close = m_CloseBtn.get()) close->gameObject()->SetActive(true);
    RefreshTexts();
    // Runs after the flag and the buttons have changed, so a callback that reads state() sees the
    // finished countdown and one that calls PressClose is obeyed.
    if (isVideo()) Run(m_Events.completed);
    // Does nothing if the callback above has already closed the ad.
    if (settings.autoAnswerAds) PressClose();
}

void SimAdPlaceholder::PressClose() {
    if (m_Finished || !m_Completed) return;
    Finish();
}

void SimAdPlaceholder::PressSkip() {
    // The clock decides which button works: skipping before the end, closing after it.
    if (m_Finished || m_Completed || !isVideo()) return;
    Run(m_Events.skipped);
    Finish();
}

void SimAdPlaceholder::Finish() {
    // Set before the callback, so pressing a button from inside `closed` has no effect.
    m_Finished = true;
    Run(m_Events.closed);
    Dismiss();
}

// Can be called again without harm: the flag is simply set again and an object already marked is
// not destroyed twice.
void SimAdPlaceholder::Dismiss() {
    m_Finished = true;
    // Freed at once, without waiting for OnDestroy, so a new ad can be shown right after.
    if (s_Active == this) s_Active = nullptr;
    if (gameObject() != nullptr && !gameObject()->IsMarkedForDestroy()) Destroy(gameObject());
}

void SimAdPlaceholder::OnDestroy() {
    // Covers an object destroyed without Dismiss. The comparison keeps a late call from clearing a
    // successor's handle.
    if (s_Active == this) s_Active = nullptr;
}

void SimAdPlaceholder::RefreshTexts() {
    Text* countdown = m_Countdown.get();
    if (countdown == nullptr) return;
    // Rounded up, so 4.2 s left reads 5 and the text does not reach 0 while time remains.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, m_SecondsLeft)));
    const std::string n = std::to_string(seconds);
    std::string text;
    switch (m_Kind) {
        case SimAdKind::RewardVideo:
            text = m_Completed ? "Reward earned" : "Reward in " + n + " s";
            break;
        case SimAdKind::VideoInterstitial:
            text = m_Completed ? "Video finished" : "Video ends in " + n + " s";
            break;
        case SimAdKind::Interstitial:
            text = m_Completed ? "" : "Close in " + n + " s";
            break;
    }
    // Called every frame of the countdown, but the text is set only when the whole second or the
    // state has changed.
    if (countdown->text() != text) countdown->SetText(text);
}

}  // namespace oto::simsdk
