/*
 * Ties the three component classes to the text names under which the registry creates them, and
 * passes the reset of process-wide state on to GameManager.
 */
#include "src/gameplay/RegisterGameplayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/gameplay/GameCameraTransitionTool.h"
#include "src/gameplay/GameManager.h"
#include "src/gameplay/GameOperationControl.h"

void RegisterGameplayComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameManager>("GameManager");
    r.Register<GameOperationControl>("GameOperationControl");
    r.Register<GameCameraTransitionTool>("GameCameraTransitionTool");
}

void ResetGameplayStatics() {
    GameManager::ResetStatics();
}
