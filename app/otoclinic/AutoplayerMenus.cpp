// The autoplayer before the first level and after the last: the first-run tutorial, the tour of
// the start screen's menus for the pictures, and the data wipe of a debug build.
#include <optional>

#include "Autoplayer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/gameplay/GameManager.h"
#include "src/gameplay/GameOperationControl.h"
#include "src/screens/GameFtuePopup.h"

namespace {

// The hint marker's middle on the screen, while it is shown.
std::optional<oto::Vector2> MarkerPoint(GameFtuePopup& pTutorial) {
    oto::GameObject* marker = pTutorial.TipBtnTrans.get();
    if (marker == nullptr || !marker->activeInHierarchy()) return std::nullopt;
    auto* rect = marker->GetComponent<oto::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    oto::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return oto::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// A press there reaches the game's touch surface, which the tutorial listens to.
bool ReachesSurface(const oto::Vector2& pPoint) {
    oto::EventSystem* es = oto::EventSystem::current();
    GameManager* gm = GameManager::Instance();
    if (es == nullptr || gm == nullptr || !gm->operationControl) return false;
    const oto::RaycastResult top = es->RaycastTop(pPoint);
    if (!top.isValid()) return false;
    for (oto::Transform* t = top.gameObject->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == gm->operationControl->gameObject()) return true;
    }
    return false;
}

}  // namespace

bool Autoplayer::HandleTutorial(float pNow) {
    std::vector<GameFtuePopup*> tutorials = oto::World::Current().FindObjectsOfType<GameFtuePopup>();
    if (tutorials.empty()) return false;
    GameFtuePopup& tutorial = *tutorials.front();
    if (tutorial.CurStep >= GameFtuePopup::kStepCount) return false;  // closing
    const std::optional<oto::Vector2> point = MarkerPoint(tutorial);
    // Between two steps the marker is away: wait for it.
    if (!point || tutorial.stepping()) {
        if (pNow - m_StatusSince > 60.0f) End(1, "the tutorial's marker never came back");
        return true;
    }
    if (!ReachesSurface(*point)) {
        End(1, "the tutorial's marker stands where a tap cannot reach the game");
        return true;
    }
    if (!m_TutorialShot) {
        // Pictured a frame before the tap: the press hides the marker at once.
        m_TutorialShot = true;
        Shot("tutorial_step" + std::to_string(tutorial.CurStep + 1));
        return true;
    }
    oto::Debug::Log("Autoplay: taps the tutorial's marker, step " + std::to_string(tutorial.CurStep + 1));
    m_Finger.Tap(*point);
    m_Tapping = true;
    m_NextButtonAt = pNow + 0.4f;
    m_LastTapAt = pNow;
    m_StatusSince = pNow;
    return true;
}

bool Autoplayer::HandleMenuTour() {
    if (m_Settings.shotsDir.empty() || !m_Report.levels.empty()) return false;
    static constexpr const char* kMenus[] = {"SettingBtn", "SelectLevelBtn"};
    if (m_MenuTour >= 2) return false;
    const char* button = kMenus[m_MenuTour];
    if (!TapButton(button)) {
        End(1, std::string("the start screen's ") + button + " could not be tapped");
        return true;
    }
    ++m_MenuTour;
    return true;
}

bool Autoplayer::HandleWipe(float pNow) {
    switch (m_WipeStage) {
        case WipeStage::Off:
            return false;
        case WipeStage::OpenSettings:
            if (pNow < m_NextButtonAt) return true;
            if (!TapButton("SettingBtn")) {
                End(1, "the settings could not be opened for the data wipe");
                return true;
            }
            m_WipeStage = WipeStage::TapWipe;
            return true;
        case WipeStage::TapWipe:
            // The settings popup is up and handled with the popups; it never came.
            if (pNow - m_LastTapAt > 10.0f) End(1, "the settings never offered the data wipe");
            return true;
        case WipeStage::Wiped:
            return true;
    }
    return false;
}
