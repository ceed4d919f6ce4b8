#pragma once
// Android runtime permissions through the permission plug-in. Off Android every request does
// nothing and every question answers false. The plug-in itself is a backend: the JNI one on
// Android, a simulated one on desktop and in tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NuvFramework {

struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class PermissionPlugin {
public:
    virtual ~PermissionPlugin() = default;
    virtual bool IsPermissionGranted(const std::string& permission) = 0;
    // Answers arrive later on the main loop, one callback per permission.
    virtual void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallbacks callbacks) = 0;
};

class NuvPermissionHandler {
public:
    static void SetPlugin(std::shared_ptr<PermissionPlugin> plugin);
    static PermissionPlugin* Plugin();

    // Asks the plug-in directly with the caller's own callbacks (the start-up sequence).
    static void RequestPermissions(const std::vector<std::string>& permissions, PermissionCallbacks callbacks);
    // Asks and reports the answers on the framework hub (PeGrantedAc, PeDeniedAc,
    // PeDeniedAndDontAskAgainAc).
    static void RequestPermission(const std::string& permission);
    static void RequestPermission(const std::vector<std::string>& permissions);
    static bool IsPermissionGranted(const std::string& permission);
};

}  // namespace NuvFramework
