/*
 * Puts the process-wide state of the engine and the game back to a fixed starting point, so that
 * several launches can run in one process without seeing each other's leftovers. It works in one
 * pass: event hubs and main loop first, then settings, data and platform state, then the UI and
 * component registries, and last the screen, clock and resource cache. A static added to the game
 * needs its reset here too.
 */
#include "tests/support/GameProcessReset.h"

#include "engine/assets/Resources.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "src/analytics/UmengSdk.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/debug/RegisterDebugComponents.h"
#include "src/frame/GameEvents.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/gameplay/RegisterGameplayComponents.h"
#include "src/hud/RegisterHudComponents.h"
#include "src/obstacles/RegisterObstacleComponents.h"
#include "src/platform/GameVibrationTool.h"
#include "src/platform/NuvAndroidActivity.h"
#include "src/platform/NuvPluginManager.h"
#include "src/screens/RegisterScreenComponents.h"
#include "src/tools/RegisterToolComponents.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvTipMessage.h"
#include "src/ui/NuvUiLayer.h"

void ResetGameProcessStatics() {
    // The UI fixture's listeners capture the fixture itself; one left in the hub would call into a
    // destroyed object.
    NuvEvents::ResetAll();
    GameEvents::ResetAll();
    oto::MainLoop::Clear();
    oto::simsdk::SimSdkSettings::Reset();
    NuvFramework::GlobalSettingData::ResetInstance();
    GameData::ResetInstance();
    GameConfig::ResetInstance();
    GameLocalization::Reset();
    oto::Haptics::Reset();
    oto::Physics::ResetToDefaults();
    GameVibrationTool::ResetStatics();
    GameVibrationConfig::ResetInstance();
    NuvFramework::NuvGameStartRoot::Inited = false;
    NuvAnalysis::UmengSdk::Reset();
    NuvFramework::NuvAndroidActivity::ResetStatics();
    NuvFramework::NuvPluginManager::ResetStatics();
    oto::Application::SetEditor(false);
    oto::Application::SetPlatform(oto::RuntimePlatform::LinuxPlayer);
    oto::Application::SetHeadless(true);
    oto::Application::ResetQuit();
    oto::Application::openUrlHook = nullptr;
    oto::Screen::multiTouchEnabled = true;
    // The UI framework's singletons and registries, and the screen they read.
    NuvFramework::NuvDialogManager::ResetStatics();
    NuvFramework::NuvBackEventService::ResetStatics();
    // Bars are registered by name and the first holder keeps it, so a leftover "Gold" would shut
    // out the next launch's bar.
    NuvCurrencyBarControl::ResetStatics();
    NuvUiLayer::ResetStatics();
    NuvTipMessage::ResetStatics();
    ResetDebugStatics();
    ResetObstacleStatics();
    ResetToolStatics();
    ResetHudStatics();
    ResetScreenStatics();
    ResetGameplayStatics();
    // Drops any size set earlier; a fixture that needs 768 x 1366 must set it after this.
    oto::Screen::SetSize(720, 1280);
    oto::Screen::ClearSafeArea();
    oto::Time::Reset();
    // Tests write different content under the same resource name, which a cached copy could hide.
    oto::Resources::ClearCache();
}
