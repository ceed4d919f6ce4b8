#pragma once
// Every simulated Android SDK, registered on a simulated Java runtime under the Java class names
// the game uses. The program and the tests install one runtime with all of them.
#include <memory>

#include "engine/device/SimJavaRuntime.h"

namespace oto::simsdk {

void RegisterAll(SimJavaRuntime& runtime);

// The ad mediation SDK: its loaders, ads and configuration objects.
void RegisterMediationSdk(SimJavaRuntime& runtime);
// The native feed-ad SDK.
void RegisterNativeAdSdk(SimJavaRuntime& runtime);
// The analytics SDK (its record goes to analytics.jsonl in the data folder).
void RegisterAnalyticsSdk(SimJavaRuntime& runtime);
// The store's game-centre SDK: consent, login, exit.
void RegisterStoreSdk(SimJavaRuntime& runtime);
// The runtime-permission plug-in.
void RegisterPermissionPlugin(SimJavaRuntime& runtime);

// A runtime with every simulated SDK, seeded for this run, made the current bridge.
std::shared_ptr<SimJavaRuntime> InstallSimulatedRuntime(std::uint32_t seed);

}  // namespace oto::simsdk
