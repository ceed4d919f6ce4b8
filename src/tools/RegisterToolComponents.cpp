#include "src/tools/RegisterToolComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"
#include "src/tools/GameToolHandlerBugClip.h"
#include "src/tools/GameToolHandlerClip.h"
#include "src/tools/GameToolHandlerClipThrons.h"
#include "src/tools/GameToolHandlerFeather.h"
#include "src/tools/GameToolHandlerSpoon.h"
#include "src/tools/GameToolHandlerSwab.h"
#include "src/tools/GameToolHandlerSwellingWipe.h"

void RegisterToolComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameToolHandler>("GameToolHandler");
    r.Register<GameToolCollider>("GameToolCollider");
    r.Register<GameToolHandlerSpoon>("GameToolHandlerSpoon");
    r.Register<GameToolHandlerSwab>("GameToolHandlerSwab");
    r.Register<GameToolHandlerSwellingWipe>("GameToolHandlerSwellingWipe");
    r.Register<GameToolHandlerFeather>("GameToolHandlerFeather");
    r.Register<GameToolHandlerClip>("GameToolHandlerClip");
    r.Register<GameToolHandlerBugClip>("GameToolHandlerBugClip");
    r.Register<GameToolHandlerClipThrons>("GameToolHandlerClipThrons");
}

void ResetToolStatics() {
    GameToolHandler::ResetStatics();
    GameToolHandlerClip::ResetStatics();
}
