/*
 * Binds the names of the game's screens, and of the list items and skins inside them, to their C++
 * types in the shared component registry. A second function clears the static state that two of
 * these classes keep between uses.
 */
#include "src/screens/RegisterScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/screens/GameBigLevelRewardPopup.h"
#include "src/screens/GameEndPopup.h"
#include "src/screens/GameFinshedPopup.h"
#include "src/screens/GameRvGiftPopup.h"
#include "src/screens/GameScreenShotTool.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopSkin.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/screens/GameUnlockPopupHorList.h"
#include "src/screens/GameUnlockToolPopup.h"

void RegisterScreenComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameFinshedPopup>("GameFinshedPopup");
    r.Register<GameEndPopup>("GameEndPopup");
    r.Register<GameScreenShotTool>("GameScreenShotTool");
    r.Register<GameBigLevelRewardPopup>("GameBigLevelRewardPopup");
    r.Register<GameRvGiftPopup>("GameRvGiftPopup");
    r.Register<GameUnlockToolPopup>("GameUnlockToolPopup");
    r.Register<GameUnlockPopup>("GameUnlockPopup");
    r.Register<GameUnlockPopupHorList>("GameUnlockPopupHorList");
    r.Register<GameUnlockPopItem>("GameUnlockPopItem");
    r.Register<GameUnlockPopSkin>("GameUnlockPopSkin");
}

// Static state outlives the screen objects, so a screen that gains some needs its own reset call
// added to this list.
void ResetScreenStatics() {
    GameScreenShotTool::ResetStatics();
    GameUnlockPopup::ResetStatics();
}
