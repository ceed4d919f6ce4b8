/*
 * Binds the names of the menu components to their C++ types in the shared component registry, in
 * one call. The strings are lookup keys, so a spelling such as "GameShakeToogleBtn" has to stay as
 * the templates write it.
 */
#include "src/screens/RegisterMenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/platform/GamePolicyPopup.h"
#include "src/screens/GameFtuePopup.h"
#include "src/screens/GameSettingButtons.h"
#include "src/screens/GameSettingPopup.h"
#include "src/screens/GameStartPopup.h"

void RegisterMenuComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameStartPopup>("GameStartPopup");
    r.Register<GameStartPopItem>("GameStartPopItem");
    r.Register<GameSettingPopup>("GameSettingPopup");
    r.Register<GameShakeToogleBtn>("GameShakeToogleBtn");
    r.Register<GameSystemServiceBtn>("GameSystemServiceBtn");
    r.Register<GameFtuePopup>("GameFtuePopup");
    r.Register<GamePolicyPopup>("GamePolicyPopup");
}
