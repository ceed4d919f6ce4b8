/*
 * Copies the configured order to the renderer beside it on creation; without a renderer, nothing
 * happens.
 */
#include "src/ui/NuvRenderSortOrder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace NuvFramework {

void NuvRenderSortOrder::Awake() {
    if (auto* renderer = GetComponent<oto::Renderer>()) renderer->sortingOrder = sortOrder;
}

}  // namespace NuvFramework
