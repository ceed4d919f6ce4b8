#pragma once
// The Xiaomi game-center SDK on Android, over the engine's Java bridge: the privacy consent is
// passed on at Init, Login opens the SDK's login and Exit its exit dialog. The login's answer is
// handed to the main loop, where it starts the game (GameData::gameIsStart), logs in again after
// a failure or closes the game after a cancel. In a development run no SDK is called and Login
// starts the game at once.
//
// The channel's "AppId", "AppKey" and "AppSecret" come from its appInfo object; only the app id
// is ever written to the log.
#include <string>

#include "engine/core/Component.h"
#include "engine/device/JavaBridge.h"
#include "src/platform/NuvPlatformSdkBase.h"

class XiaoMiSdkTool : public oto::Component, public NuvFramework::NuvPlatformSdkBase {
  public:
    static constexpr const char* kSdkClass = "com.xiaomi.gamecenter.sdk.MiCommplatform";
    static constexpr const char* kLoginListener = "com.xiaomi.gamecenter.sdk.OnLoginProcessListener";
    static constexpr const char* kExitListener = "com.xiaomi.gamecenter.sdk.OnExitListner";

    // The SDK's login answers.
    static constexpr int kLoginSucceeded = 0;
    static constexpr int kLoginInProgress = -18006;
    static constexpr int kLoginFailed = -102;
    static constexpr int kLoginCancelled = -12;

    std::string AppId;
    std::string AppKey;
    std::string AppSecret;

    void Init() override;
    void RequestPermissionIfNecessary() override {}
    void Exit() override;
    void Login() override;
    void JumpGameCenter() override {}

    // What a login answer does; runs on the main loop.
    static void OnLoginResult(int pCode);

  private:
    // The SDK's singleton, fetched on first use and kept.
    oto::JavaObjectPtr Sdk();
    void CallSdk(const char* pMethod, const oto::JavaArgs& pArgs);

    oto::JavaObjectPtr m_Ajc;
};
