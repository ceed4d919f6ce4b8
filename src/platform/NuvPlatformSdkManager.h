#pragma once
// The channel-neutral front of the store SDKs: forwards each request to every SDK component
// found under it. Without one, every request does nothing, except that leaving the game on
// Android closes the activity ("finish" through the Java bridge).
#include <vector>

#include "engine/core/Object.h"
#include "src/frame/NuvBasicService.h"
#include "src/platform/NuvPlatformSdkBase.h"

namespace NuvFramework {

class NuvPlatformSdkManager : public NuvBasicService {
public:
    static NuvPlatformSdkManager* Instance() { return s_Instance.get(); }

    std::vector<NuvPlatformSdkBase*> AllSdkBase;

    void InitService() override;
    void Init();
    void RequestPermissionIfNecessary();
    void Login();
    void JumpGameCenter();
    void Exit();

protected:
    void OnDestroy() override;

private:
    static inline oto::Handle<NuvPlatformSdkManager> s_Instance;
};

}  // namespace NuvFramework
