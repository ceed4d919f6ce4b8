/*
 * Holds the common steps of the paint erasers as free functions. RaycastToLayer finds the surface
 * a nozzle points at, and LayersAt turns such a hit into the layers still to be worked on;
 * PlaceInCanal moves the tool, and WalkTips decides which hint markers show. No state is kept
 * here: the placement, the layer list and the number bag belong to the caller and are passed in on
 * each call.
 */
#include "src/tools/EraserStrokes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolHandler.h"

namespace eraser {

std::vector<GameObstacleHandler*> LayersAt(const oto::RaycastHit& pHit, ObstacleType pKind) {
    std::vector<GameObstacleHandler*> out;
    if (pHit.collider == nullptr) return out;
    for (oto::Transform* t = pHit.collider->transform(); t != nullptr; t = t->parent()) {
        for (GameObstacleHandler* h : t->gameObject()->GetComponents<GameObstacleHandler>()) {
            // Finished layers are dropped here but still count in CarriesKind, so a successful ray
            // can lead to an empty list.
            if (h->SelfType == pKind && !h->IsCompleted()) out.push_back(h);
        }
    }
    return out;
}

namespace {

// Counts finished layers too, so a cleaned layer still stops the ray instead of letting it through
// to another of the same kind behind it.
bool CarriesKind(const oto::RaycastHit& pHit, ObstacleType pKind) {
    if (pHit.collider == nullptr) return false;
    for (oto::Transform* t = pHit.collider->transform(); t != nullptr; t = t->parent()) {
        for (GameObstacleHandler* h : t->gameObject()->GetComponents<GameObstacleHandler>()) {
            if (h->SelfType == pKind) return true;
        }
    }
    return false;
}

}  // namespace

bool RaycastToLayer(const oto::Vector3& pOrigin, const oto::Vector3& pDirection, ObstacleType pKind,
                    oto::RaycastHit& pHit) {
    // The first match is taken, so the result is the nearest one as long as the hits come ordered
    // by distance. pHit is written on success and left alone otherwise.
    for (const oto::RaycastHit& hit : oto::Physics::RaycastAll(pOrigin, pDirection, kRayLength, kObstacleLayerMask)) {
        if (CarriesKind(hit, pKind)) {
            pHit = hit;
            return true;
        }
    }
    return false;
}

std::vector<oto::Handle<GameObstacleHandler>> LayersUnder(oto::Transform* pParent, ObstacleType pKind) {
    std::vector<oto::Handle<GameObstacleHandler>> out;
    // Without the manager's parent the obstacles were made at the scene's root: look everywhere.
    const auto all = pParent != nullptr
                         ? pParent->gameObject()->GetComponentsInChildren<GameObstacleHandler>(true)
                         : oto::World::Current().FindObjectsOfType<GameObstacleHandler>(true);
    for (GameObstacleHandler* h : all) {
        // An object marked for destruction can still be found by the search, so it is sorted out
        // here.
        if (h->SelfType == pKind && !h->gameObject()->IsMarkedForDestroy()) out.emplace_back(h);
    }
    return out;
}

void PlaceInCanal(CanalPlacement& pPlacement, const oto::Camera& pCam, oto::Transform& pTool,
                  const oto::Vector3& pEarInCenter, const oto::Vector2& pDelta) {
    if (!pPlacement.AnchorSet()) {
        pPlacement.AnchorAtTool(pCam, pTool);
        // CanalPlacement reads a negative bound as "no bound" and would allow the full screen
        // height, so an axis point projected to y -20 is stored as 0.
        pPlacement.m_MaxScreenY = std::max(0.0f, pCam.WorldToScreenPoint(pEarInCenter).y);
    }
    pPlacement.Place(pCam, pTool, pDelta);
}

oto::Vector3 MarkPoint(const GameObstacleHandler& pLayer) {
    if (oto::Transform* pivot = pLayer.PivotTransform()) return pivot->position();
    return pLayer.transform()->position();
}

void WalkTips(const std::vector<oto::Handle<GameObstacleHandler>>& pLayers, bool pFirstOnly,
              const std::function<void(std::size_t, const oto::Vector3&)>& pShow,
              const std::function<void(std::size_t)>& pHide) {
    std::vector<GameObstacleHandler*> order;
    for (const auto& layer : pLayers) {
        if (layer) order.push_back(layer.get());
    }
    // The index given to the callbacks is the place in this sorted order, not in pLayers. With
    // heights 5, 2 and 9 the order is 2, 5, 9; if the lowest is finished, marker 0 is hidden and
    // marker 1 is shown at height 5, and with pFirstOnly marker 2 is not touched.
    std::stable_sort(order.begin(), order.end(), [](GameObstacleHandler* a, GameObstacleHandler* b) {
        return a->transform()->position().y < b->transform()->position().y;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->IsCompleted()) {
            pHide(i);
            continue;
        }
        pShow(i, MarkPoint(*order[i]));
        if (pFirstOnly) return;
    }
}

// With a fill of 1, 2, 3 the first three draws give each number once in random order, and the
// fourth refills the bag. If the fill is empty as well, the answer is 1.
int DrawFromBag(std::vector<int>& pBag, const std::vector<int>& pFill) {
    if (pBag.empty()) pBag = pFill;
    if (pBag.empty()) return 1;
    const int at = oto::Random::Range(0, static_cast<int>(pBag.size()));
    const int n = pBag[static_cast<std::size_t>(at)];
    pBag.erase(pBag.begin() + at);
    return n;
}

}  // namespace eraser
