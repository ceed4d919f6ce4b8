#pragma once
// Android runtime permissions through the runtime-permission plug-in, over the engine's Java
// bridge. Off Android every request does nothing and every question answers false.
//
// The plug-in (Java class kPluginClass):
//   static boolean isPermissionGranted(Activity, String permission)
//   static void requestPermissions(Activity, String[] permissions, RuntimePermissions$Listener)
// and its listener (kListenerInterface): onGranted, onDenied, onDeniedAndDontAskAgain, each with
// the permission's name, one call per permission, on a Java thread. The answers are handed to
// the main loop before any callback here runs.
#include <functional>
#include <string>
#include <vector>

namespace NuvFramework {

struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class NuvPermissionHandler {
  public:
    static constexpr const char* kPluginClass = "com.otoclinic.plugins.RuntimePermissions";
    static constexpr const char* kListenerInterface = "com.otoclinic.plugins.RuntimePermissions$Listener";

    // Asks the plug-in with the caller's own callbacks (the start-up sequence, the album flow).
    // True when the plug-in was asked, so that answers will come; false off Android or when the
    // request could not be made (logged).
    static bool RequestPermissions(const std::vector<std::string>& permissions,
                                   PermissionCallbacks callbacks);
    // Asks and reports the answers on the framework hub (PeGrantedAc, PeDeniedAc,
    // PeDeniedAndDontAskAgainAc), to whoever listens when the answer comes.
    static void RequestPermission(const std::string& permission);
    static void RequestPermission(const std::vector<std::string>& permissions);
    static bool IsPermissionGranted(const std::string& permission);
};

}  // namespace NuvFramework
