/*
 * Sets the canvas's camera once, at start; without a canvas or a dialog manager at that moment the
 * camera stays as it was.
 */
#include "src/ui/NuvCanvasCameraHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/ui/NuvDialogManager.h"

void NuvCanvasCameraHelper::Start() {
    auto* canvas = GetComponent<oto::Canvas>();
    NuvFramework::NuvDialogManager* manager = NuvFramework::NuvDialogManager::Instance();
    if (canvas == nullptr || manager == nullptr) return;
    canvas->worldCamera = manager->UiCamera.get();
}
