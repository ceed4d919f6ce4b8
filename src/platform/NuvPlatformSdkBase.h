#pragma once
// A store's game SDK as the platform manager drives it.
namespace NuvFramework {

class NuvPlatformSdkBase {
public:
    virtual ~NuvPlatformSdkBase() = default;
    virtual void Init() = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual void Exit() = 0;
    virtual void Login() = 0;
    virtual void JumpGameCenter() = 0;
};

}  // namespace NuvFramework
