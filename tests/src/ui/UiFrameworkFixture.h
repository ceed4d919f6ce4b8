#pragma once
// A launch of the game with the UI framework's root (canvas, dialog manager, back-key service,
// event system) on a screen of the design size, 768 x 1366, so canvas units are pixels; with
// helpers that press real buttons at their screen points and record the hub's button names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvDialogManager.h"
#include "tests/support/GameTestFixture.h"

class UiFrameworkFixture : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        BuildUi();
    }
    // The next launch, with its own UI root.
    void RelaunchUi() {
        Relaunch();
        BuildUi();
    }
    void BuildUi() {
        clicks.clear();
        presses.clear();
        oto::Screen::SetSize(768, 1366);
        uiRoot = oto::Instantiate(oto::Prefab::Load("UI/NuvUiRoot"));
        ASSERT_NE(uiRoot, nullptr);
        manager = NuvFramework::NuvDialogManager::Instance();
        ASSERT_NE(manager, nullptr);
        NuvEvents::uiButtonClickEvent.Add(this, 1, [this](const std::string& n) { clicks.push_back(n); });
        NuvEvents::uiButtonPressEvent.Add(this, 2, [this](const std::string& n, bool down) {
            presses.push_back(n + (down ? " down" : " up"));
        });
    }

    // The centre of an element on the screen.
    static oto::Vector2 CentreOf(oto::GameObject* go) {
        auto* rt = go->GetComponent<oto::RectTransform>();
        if (rt == nullptr) {
            ADD_FAILURE() << go->name() << " has no rect transform";
            return {0, 0};
        }
        oto::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A finger down and up at a point, a frame each.
    void Tap(const oto::Vector2& p) {
        oto::EventSystem::InjectPointerDown(0, p);
        Step();
        oto::EventSystem::InjectPointerUp(0, p);
        Step();
    }
    void TapOn(oto::GameObject* go) { Tap(CentreOf(go)); }
    // What a finger would touch at the centre of an element, by name ("" for nothing).
    static std::string HitAt(const oto::Vector2& p) {
        oto::EventSystem* es = oto::EventSystem::current();
        if (es == nullptr) return "(no event system)";
        oto::GameObject* go = es->RaycastTop(p).gameObject.get();
        return go != nullptr ? go->name() : "";
    }
    // Runs frames for `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    oto::GameObject* uiRoot = nullptr;
    NuvFramework::NuvDialogManager* manager = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> presses;
};
