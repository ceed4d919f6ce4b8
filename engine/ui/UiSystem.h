#pragma once
// The toolkit's frame work: every enabled canvas, laid out from its root down (content-size
// fitters and layout groups first, then each rectangle, recomputed only where something
// changed), and the graphics found on the way listed in draw order with their screen corners,
// clip rectangles and canvas-group alpha. Raycasts and the draw list read that list.
//
// It hooks itself into the current world when the first canvas or event system is enabled: in
// the input phase it delivers the event system's input, in the render phase it makes the
// frame's pass. The renderer calls FrameDrawList once per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiDrawList.h"

namespace oto {

class Canvas;
class EventSystem;
class Graphic;
class RectTransform;
class World;

// One graphic in draw order.
struct UiGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;      // the canvas that sorts it
    Canvas* rootCanvas = nullptr;  // the root of its tree
    Vector2 corners[4]{};          // screen: bottom-left, top-left, top-right, bottom-right
    float m[6]{};                  // local to screen: x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5
    Rect rect{};                   // the rectangle in its own space
    Rect clip{};
    bool clipped = false;
    float alpha = 1;  // the canvas groups' product
    bool blocksRaycasts = true;
    bool drawn = true;  // false for a mask's hidden graphic
    int sortingOrder = 0;
};

class UiSystem {
  public:
    static UiSystem& Instance();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    [[nodiscard]] EventSystem* currentEventSystem() const;

    // Lays out every canvas and lists the graphics in draw order.
    void Update();
    [[nodiscard]] const std::vector<UiGraphicEntry>& graphics() const { return m_Graphics; }
    // Raycast targets under the point, topmost first, from the last Update (which must come
    // after any change to the UI: EventSystem::RaycastAll does both).
    void Raycast(const Vector2& screenPosition, std::vector<RaycastResult>& out, bool all) const;
    // Updates, then fills the draw list (valid until the next call).
    const UiDrawList& BuildDrawList();
    // The renderer's call in the render phase: the frame's pass is made once (by this or by the
    // toolkit's own render-phase step, whichever comes first), then the list is filled.
    const UiDrawList& FrameDrawList();
    // The end-of-frame pass (once per frame).
    void FramePass();
    [[nodiscard]] const UiDrawList& drawList() const { return m_DrawList; }
    // Lays out a subtree now.
    void RebuildLayout(RectTransform* rt);
    // Forgets the lists (a graphic or canvas went away); the next Update makes them again.
    void Invalidate();

    // Hooks the input phase of `world` (done on demand for the current world).
    void Hook(World& world);

  private:
    struct Context {
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip{};
        int batch = 0;
        Canvas* canvas = nullptr;
    };
    struct Batch {
        Canvas* canvas = nullptr;
        Canvas* root = nullptr;
        int order = 0;
        int rank = 0;  // overlay canvases above camera canvases
        std::vector<UiGraphicEntry> entries;
    };
    void EnsureHooked();
    void FillDrawList();
    int NewBatch(Canvas* canvas, Canvas* root);
    void Visit(Transform* t, RectTransform* rt, Context ctx);
    static void LayOutNode(RectTransform* rt);

    struct Root {
        Canvas* canvas = nullptr;
        std::vector<int> key;  // sibling indices from the top of the hierarchy
    };
    std::vector<Root> m_Roots;
    std::vector<int> m_Order;
    std::vector<Canvas*> m_Canvases;
    std::vector<EventSystem*> m_EventSystems;
    std::vector<Batch> m_Batches;
    int m_BatchCount = 0;
    std::vector<UiGraphicEntry> m_Graphics;
    UiDrawList m_DrawList;
    bool m_FramePassDone = false;
    World* m_HookedWorld = nullptr;
    std::weak_ptr<int> m_HookAlive;
};

}  // namespace oto
