/*
 * Builds the table that turns a component's text name into its class. The function runs straight
 * through: the engine's groups first, then classes entered one by one, with areas such as ads,
 * obstacles, tools and screens left to group functions of their own. Direct entries go through one
 * reference to the registry singleton, while the group functions take no argument. No result is
 * looked at here, so a class left out goes unnoticed until something asks for it by name.
 */
#include "src/frame/RegisterGameComponents.h"

#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "src/ads/GameFeedAdView.h"
#include "src/ads/RegisterAdsComponents.h"
#include "src/ads/UnionAdsControl.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/analytics/UmengAnalysisControl.h"
#include "src/frame/GameInitSceneManager.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/frame/NuvMainController.h"
#include "src/gameplay/RegisterGameplayComponents.h"
#include "src/hud/RegisterHudComponents.h"
#include "src/obstacles/RegisterObstacleComponents.h"
#include "src/tools/RegisterToolComponents.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "src/platform/NuvPluginManager.h"
#include "src/platform/XiaoMiSdkLoader.h"
#include "src/platform/XiaoMiSdkTool.h"
#include "src/screens/RegisterMenuComponents.h"
#include "src/screens/RegisterScreenComponents.h"
#include "src/debug/RegisterDebugComponents.h"
#include "src/ui/GameUILocalizeView.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvCameraAdjuster.h"
#include "src/ui/NuvCanvasCameraHelper.h"
#include "src/ui/NuvCanvasGroup.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvConfirmPopup.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvIphoneXAdaptor.h"
#include "src/ui/NuvPopupBase.h"
#include "src/ui/NuvRenderSortOrder.h"
#include "src/ui/NuvRotateByAxis.h"
#include "src/ui/NuvScrollRectHelper.h"
#include "src/ui/NuvSoundManager.h"
#include "src/ui/NuvTag.h"
#include "src/ui/NuvTipMessage.h"
#include "src/ui/NuvUIAnchor.h"
#include "src/ui/NuvUiLayer.h"
#include "src/ui/NuvUiMarkRaycast.h"

// To add a component, include its header above and add a line here, or add it to the group
// function of its area. Forgetting this still compiles; a template that names the class then finds
// no entry.
void RegisterGameComponents() {
    // The engine's components first, so that game templates can use them.
    oto::RegisterAudioComponents();
    oto::RegisterPhysicsComponents();
    oto::RegisterRenderComponents();
    oto::RegisterUiComponents();
    // Each name below is a plain string beside the class, not derived from it. Renaming a class in
    // C++ leaves templates working as long as the string stays, while changing the string breaks
    // those that still use the old one.
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameInitSceneManager>("GameInitSceneManager");
    // The namespace is not part of the name, so two classes that differ only by namespace would
    // need different strings. This class instantiates the service prefab in its Awake; the
    // components that prefab names have to be registered before then.
    r.Register<NuvFramework::NuvGameStartRoot>("NuvGameStartRoot");
    r.Register<NuvFramework::NuvMainController>("NuvMainController");
    RegisterAdsComponents();
    r.Register<NuvAds::UnionAdsControl>("UnionAdsControl");
    r.Register<NuvAds::GameFeedAdView>("GameFeedAdView");
    r.Register<NuvAnalysis::NuvAnalysisManager>("NuvAnalysisManager");
    r.Register<NuvAnalysis::UmengAnalysisControl>("UmengAnalysisControl");
    r.Register<GameAnalysicTool>("GameAnalysicTool");
    r.Register<NuvFramework::NuvPlatformSdkManager>("NuvPlatformSdkManager");
    r.Register<NuvFramework::NuvPluginManager>("NuvPluginManager");
    r.Register<XiaoMiSdkTool>("XiaoMiSdkTool");
    r.Register<XiaoMiSdkLoader>("XiaoMiSdkLoader");
    r.Register<GamePolicyServicePopup>("GamePolicyServicePopup");
    r.Register<NuvFramework::NuvSoundManager>("NuvSoundManager");
    r.Register<NuvFramework::NuvAudioToggleBtn>("NuvAudioToggleBtn");
    // The UI framework.
    r.Register<NuvFramework::NuvDialogManager>("NuvDialogManager");
    // Registered in its own right, so a template can carry it directly. GameManager's OpenPopup
    // searches a new dialog for this type and destroys the dialog when it finds none.
    r.Register<NuvFramework::NuvPopupBase>("NuvPopupBase");
    r.Register<NuvFramework::NuvConfirmPopup>("NuvConfirmPopup");
    r.Register<NuvTipMessage>("NuvTipMessage");
    r.Register<NuvFramework::NuvCommButtonView>("NuvCommButtonView");
    r.Register<NuvCanvasGroup>("NuvCanvasGroup");
    r.Register<NuvCurrencyBarControl>("NuvCurrencyBarControl");
    r.Register<NuvUiLayer>("NuvUiLayer");
    r.Register<NuvFramework::NuvBackEventService>("NuvBackEventService");
    r.Register<NuvUiMarkRaycast>("NuvUiMarkRaycast");
    r.Register<NuvTag>("NuvTag");
    r.Register<NuvUIAnchor>("NuvUIAnchor");
    r.Register<NuvScrollRectHelper>("NuvScrollRectHelper");
    r.Register<NuvFramework::NuvIphoneXAdaptor>("NuvIphoneXAdaptor");
    r.Register<NuvCameraAdjuster>("NuvCameraAdjuster");
    r.Register<NuvFramework::NuvRotateByAxis>("NuvRotateByAxis");
    r.Register<NuvFramework::NuvRenderSortOrder>("NuvRenderSortOrder");
    r.Register<NuvCanvasCameraHelper>("NuvCanvasCameraHelper");
    r.Register<GameUILocalizeView>("GameUILocalizeView");
    // The game scene: obstacles, tools, the HUD and the controller.
    RegisterObstacleComponents();
    RegisterToolComponents();
    RegisterHudComponents();
    RegisterGameplayComponents();
    RegisterScreenComponents();
    RegisterMenuComponents();
    RegisterDebugComponents();
}
