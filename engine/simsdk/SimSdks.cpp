/*
 * Builds a simulated Java runtime and registers the SDKs on it before it becomes the current
 * bridge.
 */
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {

void RegisterAll(SimJavaRuntime& runtime) {
    RegisterMediationSdk(runtime);
    RegisterNativeAdSdk(runtime);
    RegisterAnalyticsSdk(runtime);
    RegisterStoreSdk(runtime);
    RegisterPermissionPlugin(runtime);
}

std::shared_ptr<SimJavaRuntime> InstallSimulatedRuntime(std::uint32_t seed) {
    // Must be owned by a shared_ptr before registration: RegisterStoreSdk takes weak_from_this(),
    // which would otherwise be empty and make miLogin return an error.
    auto runtime = std::make_shared<SimJavaRuntime>(seed);
    RegisterAll(*runtime);
    JavaBridge::SetCurrent(runtime);
    return runtime;
}

}  // namespace oto::simsdk
