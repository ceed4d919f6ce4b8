/*
 * Sends permission requests and queries to the Java plug-in, each needing Android, a bridge and an
 * activity. Answers to a request arrive later through a listener proxy that runs on the main loop
 * and picks the callback by the Java method's name. The RequestPermission overloads feed those
 * answers to the NuvEvents hub, while IsPermissionGranted asks and returns at once.
 */
#include "src/platform/NuvPermissionHandler.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/JavaBridge.h"
#include "src/frame/NuvEvents.h"
#include "src/platform/NuvAndroidActivity.h"

namespace NuvFramework {
namespace {

bool OnAndroid() {
    return oto::Application::platform() == oto::RuntimePlatform::Android;
}

// Gives an empty name when the first argument is absent or not a string; the matching callback
// still runs with it.
std::string PermissionName(const oto::JavaArgs& args) {
    if (!args.empty()) {
        if (const auto* name = std::get_if<std::string>(&args[0])) return *name;
    }
    return {};
}

}  // namespace

bool NuvPermissionHandler::RequestPermissions(const std::vector<std::string>& permissions,
                                              PermissionCallbacks callbacks) {
    // The plug-in answers once per permission, so an empty list would bring no answer; it counts
    // as not asked.
    if (!OnAndroid() || permissions.empty()) return false;
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    oto::JavaObjectPtr activity = NuvAndroidActivity::Current();
    if (bridge == nullptr || !activity) {
        oto::Debug::LogError(
            "NuvPermissionHandler -> RequestPermissions: 没有 Java 桥或 Activity，无法申请权限");
        return false;
    }
    // The answers come after this function has returned, so the listener shares ownership of the
    // callbacks instead of referring to the local parameter.
    auto shared = std::make_shared<PermissionCallbacks>(std::move(callbacks));
    oto::JavaResult listener = oto::MainLoopProxy(
        *bridge, kListenerInterface, [shared](const std::string& method, const oto::JavaArgs& args) {
            const std::string name = PermissionName(args);
            if (method == "onGranted") {
                if (shared->granted) shared->granted(name);
            } else if (method == "onDenied") {
                if (shared->denied) shared->denied(name);
            } else if (method == "onDeniedAndDontAskAgain") {
                if (shared->deniedAndDontAskAgain) shared->deniedAndDontAskAgain(name);
            }
        });
    if (!listener) {
        oto::Debug::LogError("NuvPermissionHandler -> RequestPermissions: " + listener.error);
        return false;
    }
    oto::JavaResult asked =
        bridge->CallStatic(kPluginClass, "requestPermissions", {activity, permissions, listener.object()});
    if (!asked) {
        oto::Debug::LogError("NuvPermissionHandler -> RequestPermissions: " + asked.error);
        return false;
    }
    return true;
}

void NuvPermissionHandler::RequestPermission(const std::string& permission) {
    RequestPermission(std::vector<std::string>{permission});
}

void NuvPermissionHandler::RequestPermission(const std::vector<std::string>& permissions) {
    PermissionCallbacks hub;
    // The hub is consulted when the answer arrives, so a listener added after the request is still
    // told.
    hub.granted = [](const std::string& p) {
        if (NuvEvents::PeGrantedAc.HasListeners()) NuvEvents::PeGrantedAc(p);
    };
    hub.denied = [](const std::string& p) {
        if (NuvEvents::PeDeniedAc.HasListeners()) NuvEvents::PeDeniedAc(p);
    };
    hub.deniedAndDontAskAgain = [](const std::string& p) {
        if (NuvEvents::PeDeniedAndDontAskAgainAc.HasListeners()) NuvEvents::PeDeniedAndDontAskAgainAc(p);
    };
    // The result is dropped: off Android or with an empty list no event is raised, so a caller
    // that must know whether answers will come needs RequestPermissions.
    RequestPermissions(permissions, std::move(hub));
}

bool NuvPermissionHandler::IsPermissionGranted(const std::string& permission) {
    if (!OnAndroid()) return false;
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    oto::JavaObjectPtr activity = NuvAndroidActivity::Current();
    if (bridge == nullptr || !activity) return false;
    oto::JavaResult r = bridge->CallStatic(kPluginClass, "isPermissionGranted", {activity, permission});
    // A failed call is only logged here; the false default below then makes it read as not
    // granted.
    if (!r) oto::Debug::LogError("NuvPermissionHandler -> IsPermissionGranted: " + r.error);
    return r.boolean(false);
}

}  // namespace NuvFramework
