/*
 * Filters animation events by function name and passes the text of a match to the callback,
 * dropping it when none is set.
 */
#include "src/hud/GameAnimatorEvents.h"

void GameAnimatorEvents::OnAnimEvents(const std::string& pKey) {
    if (OnAnimEventAc) OnAnimEventAc(pKey);
}

void GameAnimatorEvents::OnAnimationEvent(const std::string& functionName, const std::string& stringParameter,
                                          int /*intParameter*/) {
    if (functionName == "OnAnimEvents") OnAnimEvents(stringParameter);
}
