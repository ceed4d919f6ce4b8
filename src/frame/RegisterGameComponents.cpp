#include "src/frame/RegisterGameComponents.h"

#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/analytics/UmengAnalysisControl.h"
#include "src/frame/GameInitSceneManager.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/frame/NuvMainController.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "src/ui/NuvSoundManager.h"

void RegisterGameComponents() {
    // The engine's components first, so that game templates can use them.
    oto::RegisterAudioComponents();
    oto::RegisterPhysicsComponents();
    oto::RegisterRenderComponents();
    oto::RegisterUiComponents();
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameInitSceneManager>("GameInitSceneManager");
    r.Register<NuvFramework::NuvGameStartRoot>("NuvGameStartRoot");
    r.Register<NuvFramework::NuvMainController>("NuvMainController");
    r.Register<NuvAds::NuvAdsManager>("NuvAdsManager");
    r.Register<NuvAnalysis::NuvAnalysisManager>("NuvAnalysisManager");
    r.Register<NuvAnalysis::UmengAnalysisControl>("UmengAnalysisControl");
    r.Register<GameAnalysicTool>("GameAnalysicTool");
    r.Register<NuvFramework::NuvPlatformSdkManager>("NuvPlatformSdkManager");
    r.Register<GamePolicyServicePopup>("GamePolicyServicePopup");
    r.Register<NuvFramework::NuvSoundManager>("NuvSoundManager");
    r.Register<NuvFramework::NuvAudioToggleBtn>("NuvAudioToggleBtn");
}
