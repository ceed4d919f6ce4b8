/*
 * Keeps the latest log messages in a shared store and draws them as one text label over the
 * screen. Log can be called from other threads, so the store is locked; the label is filled from
 * Awake and LateUpdate, which compare a generation number and rebuild the text only when it has
 * changed.
 */
#include "src/debug/NuvOnGUIDebug.h"

#include <deque>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "src/frame/GlobalSettingData.h"

namespace {

// generation goes up with each change to lines. Their count could not serve, as it stays the same
// once a full list drops one line for each new one.
struct Store {
    std::mutex mutex;
    std::deque<std::string> lines;
    unsigned long generation = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

oto::Handle<NuvOnGUIDebug>& TheInstance() {
    static oto::Handle<NuvOnGUIDebug> instance;
    return instance;
}

}  // namespace

void NuvOnGUIDebug::Log(const std::string& pMessage) {
    oto::Debug::LogError(pMessage);
    if (!NuvFramework::GlobalSettingData::Instance().EnableGUIDebug) return;
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        // More than 20 lines kept: the oldest goes first, so at most 21 are ever kept.
        while (s.lines.size() >= kMaxLines) s.lines.pop_front();
        s.lines.push_back(pMessage);
        ++s.generation;
    }
    // Runs after the lock is released, because Awake ends in Refresh, which takes the same
    // non-recursive mutex. A message from another thread is only stored; a later Log on the main
    // thread creates the view.
    if (oto::MainLoop::IsMainThread() && !TheInstance()) CreateObject();
}

NuvOnGUIDebug* NuvOnGUIDebug::CreateObject() {
    oto::GameObject* go = oto::GameObject::Create(kObjectName);
    oto::DontDestroyOnLoad(go);
    return go->AddComponent<NuvOnGUIDebug>();
}

void NuvOnGUIDebug::HideLog() {
    if (NuvOnGUIDebug* log = TheInstance().get()) {
        oto::Destroy(log->gameObject());
        // Cleared at once, so the next Log can build a new view; the stored lines stay.
        TheInstance() = nullptr;
    }
}

NuvOnGUIDebug* NuvOnGUIDebug::Instance() {
    return TheInstance().get();
}

std::vector<std::string> NuvOnGUIDebug::MessageList() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void NuvOnGUIDebug::Reset() {
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        s.lines.clear();
        // Raised, not set back to 0, so that a view still alive sees a change and empties its
        // label.
        ++s.generation;
    }
    TheInstance() = nullptr;
}

void NuvOnGUIDebug::Awake() {
    TheInstance() = this;
    oto::GameObject* go = gameObject();
    go->SetLayer(5);
    oto::ui::RequireRectTransform(go);
    auto* canvas = go->AddComponent<oto::Canvas>();
    canvas->renderMode = oto::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    // Pixels as they are: the gap and the lines keep their size on every screen.
    go->AddComponent<oto::CanvasScaler>();

    oto::GameObject* labelObject = oto::GameObject::Create("Lines");
    labelObject->SetLayer(5);
    labelObject->transform()->SetParent(go->transform(), false);
    auto* rect = labelObject->AddComponent<oto::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0, 1});
    rect->SetOffsetMin({8, 0});
    // The anchors stretch the label over the canvas, so the offsets act as margins: a canvas 1080
    // wide leaves 1080 - 8 - 8 = 1064 for the text.
    rect->SetOffsetMax({-8, -kTopGap});
    auto* label = labelObject->AddComponent<oto::Text>();
    label->SetFontSize(20);
    label->SetAlignment(oto::TextAnchor::UpperLeft);
    label->SetColor(oto::Color{1.0f, 0.95f, 0.55f, 1.0f});
    label->raycastTarget = false;
    label->richText = false;
    m_Label = label;
    Refresh();
}

void NuvOnGUIDebug::LateUpdate() {
    Refresh();
}

void NuvOnGUIDebug::Refresh() {
    std::string shown;
    {
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        if (s.generation == m_SeenGeneration) return;
        m_SeenGeneration = s.generation;
        for (const std::string& line : s.lines) {
            if (line.empty()) continue;
            if (!shown.empty()) shown += '\n';
            shown += line;
        }
    }
    m_Shown = shown;
    if (m_Label) m_Label->SetText(m_Shown);
}

void NuvOnGUIDebug::OnDestroy() {
    // A newer view may have registered by now, and its handle must stay.
    if (TheInstance().get() == this) TheInstance() = nullptr;
}
