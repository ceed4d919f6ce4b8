/*
 * Collects the SDK components below its object once, in InitService, and afterwards loops over
 * that stored list for each request. InitService therefore has to run first: until then the list
 * is empty, and Exit on Android would close the activity directly.
 */
#include "src/platform/NuvPlatformSdkManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "src/platform/NuvAndroidActivity.h"

namespace NuvFramework {

void NuvPlatformSdkManager::InitService() {
    s_Instance = this;
    AllSdkBase = gameObject()->GetComponentsInChildren<NuvPlatformSdkBase>(true);
    oto::Debug::Log("NuvPlatformSdkManager -> InitService: 平台数 " + std::to_string(AllSdkBase.size()));
}

void NuvPlatformSdkManager::Init() {
    for (auto* sdk : AllSdkBase) sdk->Init();
}

void NuvPlatformSdkManager::RequestPermissionIfNecessary() {
    for (auto* sdk : AllSdkBase) sdk->RequestPermissionIfNecessary();
}

void NuvPlatformSdkManager::Login() {
    for (auto* sdk : AllSdkBase) sdk->Login();
}

void NuvPlatformSdkManager::JumpGameCenter() {
    for (auto* sdk : AllSdkBase) sdk->JumpGameCenter();
}

void NuvPlatformSdkManager::Exit() {
    if (oto::Application::platform() != oto::RuntimePlatform::Android) return;
    if (AllSdkBase.empty()) {
        NuvAndroidActivity::Finish();
        return;
    }
    for (auto* sdk : AllSdkBase) sdk->Exit();
}

void NuvPlatformSdkManager::OnDestroy() {
    // Only the registered manager clears the pointer, so an older one going away does not
    // unregister its successor.
    if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace NuvFramework
