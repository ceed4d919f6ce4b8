/*
 * Checks the configured channel on Awake and attaches the matching SDK component.
 */
#include "src/platform/XiaoMiSdkLoader.h"

#include "engine/core/GameObject.h"
#include "src/frame/GlobalSettingData.h"
#include "src/platform/XiaoMiSdkTool.h"

void XiaoMiSdkLoader::Awake() {
    if (NuvFramework::GlobalSettingData::Instance().CurPlatformType() != MultiPlatformType::XiaoMi) return;
    // A tool already on the object is kept, not doubled.
    if (gameObject()->GetComponent<XiaoMiSdkTool>() == nullptr) gameObject()->AddComponent<XiaoMiSdkTool>();
}
