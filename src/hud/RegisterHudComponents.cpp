/*
 * Ties each HUD component type to the name templates use for it, so registration has to come
 * before such a template is loaded.
 */
#include "src/hud/RegisterHudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/hud/ComFlyIconTool.h"
#include "src/hud/GameAnimatorEvents.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameMainLevelItem.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/GameUnlockModelBtn.h"

void RegisterHudComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameUiControl>("GameUiControl");
    r.Register<GameToolUiHandler>("GameToolUiHandler");
    r.Register<GameMainLevelItem>("GameMainLevelItem");
    r.Register<GameCertificationUiItem>("GameCertificationUiItem");
    r.Register<GameUnlockModelBtn>("GameUnlockModelBtn");
    r.Register<ComFlyIconTool>("ComFlyIconTool");
    r.Register<GameAnimatorEvents>("GameAnimatorEvents");
}

// The promoted group's name is static and outlives the scene; left alone, it would carry over into
// the next test.
void ResetHudStatics() {
    GameUiControl::ResetStatics();
}
