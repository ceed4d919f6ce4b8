/*
 * Gates runtime permission requests behind two conditions, the Android platform and an installed
 * plug-in held for the whole process. A caller either brings its own callbacks or uses the
 * wrappers, which build a set that raises the framework's events; both ways end in the same
 * plug-in call. SetPlugin has to run before the first request, since an earlier one is dropped and
 * not queued.
 */
#include "src/platform/NuvPermissionHandler.h"

#include "engine/device/Application.h"
#include "src/frame/NuvEvents.h"

namespace NuvFramework {
namespace {
std::shared_ptr<PermissionPlugin> g_Plugin;

bool OnAndroid() { return oto::Application::platform() == oto::RuntimePlatform::Android && g_Plugin != nullptr; }
}  // namespace

void NuvPermissionHandler::SetPlugin(std::shared_ptr<PermissionPlugin> plugin) { g_Plugin = std::move(plugin); }

PermissionPlugin* NuvPermissionHandler::Plugin() { return g_Plugin.get(); }

void NuvPermissionHandler::RequestPermissions(const std::vector<std::string>& permissions,
                                              PermissionCallbacks callbacks) {
    // No callback runs on this path, so a caller must not hold up its start-up waiting for an
    // answer.
    if (!OnAndroid()) return;
    g_Plugin->RequestPermissions(permissions, std::move(callbacks));
}

void NuvPermissionHandler::RequestPermission(const std::string& permission) {
    RequestPermission(std::vector<std::string>{permission});
}

void NuvPermissionHandler::RequestPermission(const std::vector<std::string>& permissions) {
    PermissionCallbacks hub;
    hub.granted = [](const std::string& p) {
        if (NuvEvents::PeGrantedAc.HasListeners()) NuvEvents::PeGrantedAc(p);
    };
    hub.denied = [](const std::string& p) {
        if (NuvEvents::PeDeniedAc.HasListeners()) NuvEvents::PeDeniedAc(p);
    };
    hub.deniedAndDontAskAgain = [](const std::string& p) {
        if (NuvEvents::PeDeniedAndDontAskAgainAc.HasListeners()) NuvEvents::PeDeniedAndDontAskAgainAc(p);
    };
    RequestPermissions(permissions, std::move(hub));
}

bool NuvPermissionHandler::IsPermissionGranted(const std::string& permission) {
    return OnAndroid() && g_Plugin->IsPermissionGranted(permission);
}

}  // namespace NuvFramework
