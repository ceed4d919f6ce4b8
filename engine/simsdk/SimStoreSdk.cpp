// The store's game-centre SDK on the simulated runtime: the singleton
// com.xiaomi.gamecenter.sdk.MiCommplatform with onUserAgreed, miLogin and miAppExit.
//
// A login is answered on the Java thread kLoginSeconds after it was asked, by the simulated
// player's choice (SimSdkSettings::storeLogin: ok 0, fail -102, cancel -12); a login asked while
// one is running is answered -18006 at once. A login asked before the player agreed to the
// privacy policy (onUserAgreed) fails (-102), as the real SDK refuses it. Leaving the game (miAppExit):
// the simulated player confirms the SDK's exit dialog, the listener hears onExit and the SDK
// finishes the activity.
#include <memory>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

constexpr const char* kPlatformClass = "com.xiaomi.gamecenter.sdk.MiCommplatform";
constexpr const char* kAccountClass = "com.xiaomi.gamecenter.sdk.entry.MiAccountInfo";
constexpr double kLoginSeconds = 1.0;
constexpr double kExitSeconds = 0.5;

constexpr std::int32_t kLoginOk = 0;
constexpr std::int32_t kLoginFailed = -102;
constexpr std::int32_t kLoginCancelled = -12;
constexpr std::int32_t kLoginRunning = -18006;
constexpr std::int32_t kExitConfirmed = 10001;

// Shared by the onUserAgreed and miLogin closures and by a pending login answer. The mutex guards
// both flags and is never held while a listener runs, so a listener may call miLogin again without
// deadlock.
struct StoreState {
    std::mutex mutex;
    bool agreed = false;
    bool loginRunning = false;
};

JavaResult Done() {
    return {JavaNull{}, {}};
}

std::int32_t CodeFor(StoreLoginChoice choice) {
    switch (choice) {
        case StoreLoginChoice::Ok:
            return kLoginOk;
        case StoreLoginChoice::Fail:
            return kLoginFailed;
        case StoreLoginChoice::Cancel:
            return kLoginCancelled;
    }
    return kLoginFailed;
}

// Each call builds a new object with the same fixed uid and session, so repeated logins look like
// one player.
JavaValue Account() {
    auto account = std::make_shared<SimJavaObject>(kAccountClass);
    account->DefineMethod("getUid", [](const JavaArgs&) -> JavaResult {
        return {std::int64_t{10000001}, {}};
    });
    account->DefineMethod("getSessionId", [](const JavaArgs&) -> JavaResult {
        return {std::string("sim-session"), {}};
    });
    return JavaObjectPtr(account);
}

bool IsActivity(const JavaArgs& args) {
    auto activity = sim::SimObject(args, 0);
    return activity != nullptr && activity->InstanceOf("android.app.Activity");
}

// The listener gets an account only with code 0; any other code, such as -12, comes with a Java
// null. Its failure is only logged, since miLogin has already returned by then.
void AnswerLogin(SimJavaRuntime& runtime, const JavaObjectPtr& listener, std::int32_t code) {
    JavaResult r = runtime.Call(listener, "finishLoginProcess",
                                {code, code == kLoginOk ? Account() : JavaValue{JavaNull{}}});
    if (!r) Debug::LogWarning("MiCommplatform: the login listener failed: " + r.error);
}

}  // namespace

void RegisterStoreSdk(SimJavaRuntime& runtime) {
    // Weak because the runtime keeps the platform through getInstance, and the platform keeps
    // these closures: a shared_ptr here would form a cycle and the runtime would never be freed.
    std::weak_ptr<SimJavaRuntime> weak = runtime.weak_from_this();
    auto state = std::make_shared<StoreState>();
    auto platform = std::make_shared<SimJavaObject>(kPlatformClass);

    platform->DefineMethod("onUserAgreed", [state](const JavaArgs& args) -> JavaResult {
        if (!IsActivity(args)) return sim::IllegalArgument("onUserAgreed needs the activity");
        std::lock_guard lock(state->mutex);
        state->agreed = true;
        return Done();
    });

    platform->DefineMethod("miLogin", [state, weak](const JavaArgs& args) -> JavaResult {
        auto rt = weak.lock();
        if (!rt) return JavaResult::Error("java.lang.IllegalStateException: the runtime is gone");
        // The argument checks come before loginRunning is set; a call refused after that would
        // leave it set with no answer scheduled to clear it.
        if (!IsActivity(args)) return sim::IllegalArgument("miLogin needs the activity");
        JavaObjectPtr listener = sim::Object(args, 1);
        if (!listener) return sim::NullPointer("miLogin without a login listener");
        bool agreed = false;
        bool running = false;
        {
            // Reading and setting the flag under one lock lets only one of two simultaneous logins
            // see false. The other sees true, and setting it again changes nothing.
            std::lock_guard lock(state->mutex);
            agreed = state->agreed;
            running = state->loginRunning;
            state->loginRunning = true;
        }
        if (running) {
            // Scheduled even with no delay, so the answer takes the same route as a normal one. It
            // leaves loginRunning alone, because the first login's answer clears it.
            rt->After(0.0, [weak, listener] {
                if (auto r = weak.lock()) AnswerLogin(*r, listener, kLoginRunning);
            });
            return Done();
        }
        if (!agreed) Debug::LogWarning("MiCommplatform: miLogin before onUserAgreed; the login fails");
        // `agreed` is copied at the time of asking, so agreeing during the wait does not rescue
        // this login. An unagreed login still counts as running until its answer.
        rt->After(kLoginSeconds, [weak, state, listener, agreed] {
            auto r = weak.lock();
            if (!r) return;
            {
                // Cleared before the listener is called, so a listener that retries at once starts
                // a new login instead of getting -18006.
                std::lock_guard lock(state->mutex);
                state->loginRunning = false;
            }
            // The player's choice is read only now, so a change to storeLogin during the wait
            // still counts.
            AnswerLogin(*r, listener, agreed ? CodeFor(SimSdkSettings::Current().storeLogin) : kLoginFailed);
        });
        return Done();
    });

    platform->DefineMethod("miAppExit", [weak](const JavaArgs& args) -> JavaResult {
        auto rt = weak.lock();
        if (!rt) return JavaResult::Error("java.lang.IllegalStateException: the runtime is gone");
        if (!IsActivity(args)) return sim::IllegalArgument("miAppExit needs the activity");
        JavaObjectPtr activity = sim::Object(args, 0);
        JavaObjectPtr listener = sim::Object(args, 1);
        if (!listener) return sim::NullPointer("miAppExit without an exit listener");
        // Holding the activity and listener strongly keeps both alive through the delay, while the
        // weak runtime lets the exit lapse if the runtime goes first.
        rt->After(kExitSeconds, [weak, activity, listener] {
            auto r = weak.lock();
            if (!r) return;
            if (JavaResult heard = r->Call(listener, "onExit", {kExitConfirmed}); !heard) {
                Debug::LogWarning("MiCommplatform: the exit listener failed: " + heard.error);
            }
            // Comes after onExit and runs even if the listener failed, so a failing listener does
            // not keep the activity open.
            r->Call(activity, "finish", {});
        });
        return Done();
    });

    // The closure owns the one platform object, so every getInstance call returns the same one,
    // with the same agreement and login state.
    runtime.RegisterStaticMethod(kPlatformClass, "getInstance", [platform](const JavaArgs&) -> JavaResult {
        return {JavaObjectPtr(platform), {}};
    });
}

}  // namespace oto::simsdk
