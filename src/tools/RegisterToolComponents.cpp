/*
 * Ties the tool classes to the names that templates use for them, and clears the static state
 * those classes share. RegisterToolComponents fills the engine's component registry, so it has to
 * run before a template naming one of these components is instantiated. ResetToolStatics is
 * independent of it and leaves the registry alone.
 */
#include "src/tools/RegisterToolComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"
#include "src/tools/GameToolHandlerBubbleCreate.h"
#include "src/tools/GameToolHandlerBubbleWipe.h"
#include "src/tools/GameToolHandlerEraseDirtyIn.h"
#include "src/tools/GameToolHandlerEraseHurtIn.h"
#include "src/tools/GameToolHandlerEraseScarIn.h"
#include "src/tools/GameToolHandlerEraseScarOut.h"
#include "src/tools/GameToolHandlerEraseSwellingOut.h"
#include "src/tools/GameToolHandlerBugClip.h"
#include "src/tools/GameToolHandlerClip.h"
#include "src/tools/GameToolHandlerClipThrons.h"
#include "src/tools/GameToolHandlerFeather.h"
#include "src/tools/GameToolHandlerNeedleInEar.h"
#include "src/tools/GameToolHandlerNeedlePimple.h"
#include "src/tools/GameToolHandlerLaser.h"
#include "src/tools/GameToolHandlerScissors.h"
#include "src/tools/GameToolHandlerSpoon.h"
#include "src/tools/GameToolHandlerSwab.h"
#include "src/tools/GameToolHandlerSwellingWipe.h"
#include "src/tools/GameToolHandlerWater.h"

// Each string is the lookup key and does not follow the C++ class name by itself: after renaming a
// class, keep the string or change the templates with it. That includes the spelling
// "GameToolHandlerClipThrons". A new handler needs its include and a line here before a template
// can create it by name.
void RegisterToolComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameToolHandler>("GameToolHandler");
    r.Register<GameToolCollider>("GameToolCollider");
    r.Register<GameToolHandlerSpoon>("GameToolHandlerSpoon");
    r.Register<GameToolHandlerSwab>("GameToolHandlerSwab");
    r.Register<GameToolHandlerSwellingWipe>("GameToolHandlerSwellingWipe");
    r.Register<GameToolHandlerFeather>("GameToolHandlerFeather");
    r.Register<GameToolHandlerWater>("GameToolHandlerWater");
    r.Register<GameToolHandlerBubbleCreate>("GameToolHandlerBubbleCreate");
    r.Register<GameToolHandlerBubbleWipe>("GameToolHandlerBubbleWipe");
    r.Register<GameToolHandlerNeedlePimple>("GameToolHandlerNeedlePimple");
    r.Register<GameToolHandlerNeedleInEar>("GameToolHandlerNeedleInEar");
    r.Register<GameToolHandlerScissors>("GameToolHandlerScissors");
    r.Register<GameToolHandlerLaser>("GameToolHandlerLaser");
    r.Register<GameToolHandlerEraseDirtyIn>("GameToolHandlerEraseDirtyIn");
    r.Register<GameToolHandlerEraseHurtIn>("GameToolHandlerEraseHurtIn");
    r.Register<GameToolHandlerEraseScarIn>("GameToolHandlerEraseScarIn");
    r.Register<GameToolHandlerEraseScarOut>("GameToolHandlerEraseScarOut");
    r.Register<GameToolHandlerEraseSwellingOut>("GameToolHandlerEraseSwellingOut");
    r.Register<GameToolHandlerClip>("GameToolHandlerClip");
    r.Register<GameToolHandlerBugClip>("GameToolHandlerBugClip");
    r.Register<GameToolHandlerClipThrons>("GameToolHandlerClipThrons");
}

// Static members outlive the components that use them, so leftovers from one test would reach the
// next. A tool class that gains static state needs a line here as well. The two RandomList members
// are emptied directly, while the other classes reset themselves through their own ResetStatics.
void ResetToolStatics() {
    GameToolHandler::ResetStatics();
    GameToolHandlerLaser::ResetStatics();
    GameToolHandlerEraseDirtyIn::RandomList.clear();
    GameToolHandlerEraseScarIn::RandomList.clear();
    GameToolHandlerClip::ResetStatics();
}
