/*
 * Turns the platform manager's requests into calls on the Java SDK. Init reads the channel's
 * settings and reports the consent; Login and Exit each build a listener proxy and pass it with
 * the current activity to CallSdk, which gets the SDK singleton through Sdk(). The login's answer
 * comes back to OnLoginResult, which may start another round through the platform manager. Without
 * a bridge or a listener, Login and Exit log an error and stop.
 */
#include "src/platform/XiaoMiSdkTool.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"
#include "src/platform/NuvAndroidActivity.h"
#include "src/platform/NuvPlatformSdkManager.h"

namespace {

// Accepts a Java number held in 32 or 64 bits. An index past the end or an argument of another
// type gives 0.
int IntArg(const oto::JavaArgs& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* i = std::get_if<std::int32_t>(&args[index])) return *i;
        if (const auto* l = std::get_if<std::int64_t>(&args[index])) return static_cast<int>(*l);
    }
    return 0;
}

// OnLoginResult is static and has no tool at hand, so the retry goes through the manager, which
// calls Login on each SDK it holds. If the manager is gone, nothing happens.
void LoginAgain() {
    if (auto* manager = NuvFramework::NuvPlatformSdkManager::Instance()) manager->Login();
}

}  // namespace

void XiaoMiSdkTool::Init() {
    auto& settings = NuvFramework::GlobalSettingData::Instance();
    const nlohmann::json* data = settings.CurPlatformData();
    if (data == nullptr) return;
    const std::string channel = settings.CurPlatformName();
    // A string is taken as it is, any other JSON value as its JSON text, so the number 123 becomes
    // "123". A missing key is logged and its own name returned: without an "AppId" entry, AppId
    // holds "AppId".
    const auto read = [&](const char* key) -> std::string {
        if (data->is_object()) {
            if (auto it = data->find(key); it != data->end())
                return it->is_string() ? it->get<std::string>() : it->dump();
        }
        oto::Debug::Log("当前平台[" + channel + "]未配置 OppoSDK 的" + key);
        return key;
    };
    AppId = read("AppId");
    AppKey = read("AppKey");
    AppSecret = read("AppSecret");
    oto::Debug::Log("当前平台[" + channel + "]启动 id[" + AppId + "]");
    // The settings are read in the editor as well; only the call into the SDK is left out.
    if (oto::Application::isEditor()) return;
    CallSdk("onUserAgreed", {NuvFramework::NuvAndroidActivity::Current()});
}

void XiaoMiSdkTool::Login() {
    if (oto::Application::isEditor()) {
        GameData::gameIsStart = true;
        return;
    }
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr) {
        oto::Debug::LogError("XiaoMiSdkTool -> Login: 没有 Java 桥，无法登录");
        return;
    }
    // The answer comes on an SDK thread; the proxy hands it to the main loop.
    oto::JavaResult listener =
        oto::MainLoopProxy(*bridge, kLoginListener, [](const std::string& method, const oto::JavaArgs& args) {
            // The proxy passes on the listener's calls by method name; this one carries the answer
            // code as its first argument.
            if (method == "finishLoginProcess") OnLoginResult(IntArg(args, 0));
        });
    if (!listener) {
        oto::Debug::LogError("XiaoMiSdkTool -> Login: " + listener.error);
        return;
    }
    CallSdk("miLogin", {NuvFramework::NuvAndroidActivity::Current(), listener.object()});
}

void XiaoMiSdkTool::OnLoginResult(int pCode) {
    oto::Debug::Log("XiaoMiLogin -> : " + std::to_string(pCode));
    // A login in progress is only logged, since its own answer is still to come. A failure and an
    // unlisted code both log in again: -102 takes its own case, -1 the default.
    switch (pCode) {
        case kLoginSucceeded:
            oto::Debug::Log("XiaoMiLogin ->:登陆成功 ");
            GameData::gameIsStart = true;
            break;
        case kLoginInProgress:
            oto::Debug::Log("XiaoMiLogin ->:登录操作正在进行中 ");
            break;
        case kLoginFailed:
            oto::Debug::Log("XiaoMiLogin ->:登陆失败 ");
            LoginAgain();
            break;
        case kLoginCancelled:
            oto::Debug::Log("XiaoMiLogin ->:取消登录 ");
            NuvFramework::NuvAndroidActivity::Finish();
            break;
        default:
            oto::Debug::Log("XiaoMiLogin ->:登录失败 ");
            LoginAgain();
            break;
    }
}

void XiaoMiSdkTool::Exit() {
    if (oto::Application::isEditor()) return;
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr) {
        oto::Debug::LogError("XiaoMiSdkTool -> Exit: 没有 Java 桥");
        return;
    }
    oto::JavaResult listener =
        oto::MainLoopProxy(*bridge, kExitListener, [](const std::string& method, const oto::JavaArgs& args) {
            // The code is only logged and changes no state here.
            if (method == "onExit")
                oto::Debug::Log("XiaoMiSdkTool -> onExit: " + std::to_string(IntArg(args, 0)));
        });
    if (!listener) {
        oto::Debug::LogError("XiaoMiSdkTool -> Exit: " + listener.error);
        return;
    }
    CallSdk("miAppExit", {NuvFramework::NuvAndroidActivity::Current(), listener.object()});
}

oto::JavaObjectPtr XiaoMiSdkTool::Sdk() {
    if (m_Ajc) return m_Ajc;
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr) return nullptr;
    oto::JavaResult r = bridge->CallStatic(kSdkClass, "getInstance", {});
    // A call can succeed and still return no object, so both are checked. The log tells them
    // apart: "null" for a missing object, otherwise the bridge's error. Nothing is stored in
    // either case, so the next call tries again.
    if (!r || !r.object()) {
        oto::Debug::LogError("XiaoMiSdkTool -> getInstance: " + (r.ok() ? std::string("null") : r.error));
        return nullptr;
    }
    m_Ajc = r.object();
    return m_Ajc;
}

void XiaoMiSdkTool::CallSdk(const char* pMethod, const oto::JavaArgs& pArgs) {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    oto::JavaObjectPtr sdk = Sdk();
    // Without a bridge or a singleton the call is dropped; Sdk() has already logged a failed
    // getInstance.
    if (bridge == nullptr || !sdk) return;
    oto::JavaResult r = bridge->Call(sdk, pMethod, pArgs);
    if (!r) oto::Debug::LogError(std::string("XiaoMiSdkTool -> ") + pMethod + ": " + r.error);
}
