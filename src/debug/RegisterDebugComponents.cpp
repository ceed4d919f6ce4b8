/*
 * Registers the debug components with the engine's registry, each under its class name, and offers
 * a reset of the debug tools' static state, which here means the on-screen log's kept lines and
 * object.
 */
#include "src/debug/RegisterDebugComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/debug/NuvDebugButtons.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/debug/NuvVersionView.h"
#include "src/debug/TestBtn.h"
#include "src/debug/TestVibrationManager.h"

void RegisterDebugComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<NuvOnGUIDebug>("NuvOnGUIDebug");
    r.Register<NuvDebugBtn>("NuvDebugBtn");
    r.Register<NuvResetButton>("NuvResetButton");
    r.Register<NuvVersionText>("NuvVersionText");
    r.Register<NuvVersionView>("NuvVersionView");
    r.Register<TestBtn>("TestBtn");
    r.Register<TestVibrationManager>("TestVibrationManager");
}

void ResetDebugStatics() {
    NuvOnGUIDebug::Reset();
}
