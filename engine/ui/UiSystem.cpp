/*
 * Turns the canvas hierarchy into one flat list of graphics, back to front, which raycasts read
 * from the end and the draw list from the start. Update sorts the root canvases by hierarchy
 * position and walks each tree with Visit, which lays out a node before its children and files its
 * graphic in a batch; the batches are then sorted and joined into m_Graphics. The entries hold raw
 * pointers, so the list must be dropped through Invalidate when a canvas goes away. Batches and
 * roots are reused between passes, and m_BatchCount tells how many batches are current.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace oto {
namespace {

// Where an object stands in the whole hierarchy: sibling indices from its root down.
void HierarchyKey(Transform* t, std::vector<int>& key) {
    key.clear();
    for (; t != nullptr; t = t->parent()) {
        // A root object has no parent to be counted under, so its place among the roots is used.
        key.push_back(t->parent() != nullptr ? t->GetSiblingIndex() : t->gameObject()->RootSiblingIndex());
    }
    // Collected from the object upwards, then turned round so that comparing keys gives hierarchy
    // order: {1, 4} comes before {2}, and a parent {2} before its child {2, 0}.
    std::reverse(key.begin(), key.end());
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b, zero when it lies on it.
float Cross(const Vector2& a, const Vector2& b, const Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside the quad (convex, either winding); a quad without area holds nothing.
bool InQuad(const Vector2 c[4], const Vector2& p) {
    // Twice the quad's signed area, as two triangles sharing the diagonal c[0] to c[2]; a unit
    // square gives 2 or -2. The check is needed because a quad shrunk to a point makes every
    // product below zero, which would count as inside.
    const float area = Cross(c[0], c[2], c[1]) + Cross(c[0], c[3], c[2]);
    if (std::fabs(area) < 1e-6f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float k = Cross(c[i], c[(i + 1) % 4], p);
        if (k > 0) anyPositive = true;
        if (k < 0) anyNegative = true;
    }
    // Inside means the point is on the same side of all four edges, whichever side that is; a
    // point on an edge gives 0 and counts as inside.
    return !(anyPositive && anyNegative);
}

// The upright box around the corners, so a rotated mask clips to its bounding box and not to its
// own outline.
Rect Bounds(const Vector2 c[4]) {
    Vector2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, c[i]);
        mx = glm::max(mx, c[i]);
    }
    return ui::FromMinMax(mn, mx);
}

// Parents go before children, since a child's rectangle depends on its parent's. An object without
// a rect transform is passed through and its children are still visited. The step comes in as a
// pointer because this free function cannot name the private UiSystem::LayOutNode.
void LayOutSubtree(Transform* t, RectTransform* rt, void (*layOutNode)(RectTransform*)) {
    if (rt != nullptr) layOutNode(rt);
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        LayOutSubtree(child, go->GetComponent<RectTransform>(), layOutNode);
    }
}

}  // namespace

UiSystem& UiSystem::Instance() {
    // Never destroyed: worlds torn down during static destruction still reach it.
    static auto* instance = new UiSystem();
    return *instance;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    EnsureHooked();
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end())
        m_Canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), canvas), m_Canvases.end());
    // The listed entries point at canvases, and this one may be about to be destroyed.
    Invalidate();
}

void UiSystem::Invalidate() {
    m_Graphics.clear();
    m_DrawList.Clear();
    // The batches themselves stay, so their vectors keep their capacity for the next pass.
    for (Batch& b : m_Batches) b.entries.clear();
    m_BatchCount = 0;
}

void UiSystem::AddEventSystem(EventSystem* system) {
    EnsureHooked();
    if (std::find(m_EventSystems.begin(), m_EventSystems.end(), system) != m_EventSystems.end()) return;
    // The new system is not in the list yet, hence the + 1 in the count. It takes over when those
    // before it are removed.
    if (!m_EventSystems.empty()) {
        Debug::LogWarning("There are " + std::to_string(m_EventSystems.size() + 1) +
                          " event systems; only the first one (on " + m_EventSystems.front()->name() +
                          ") is used");
    }
    m_EventSystems.push_back(system);
}

void UiSystem::RemoveEventSystem(EventSystem* system) {
    m_EventSystems.erase(std::remove(m_EventSystems.begin(), m_EventSystems.end(), system),
                         m_EventSystems.end());
}

EventSystem* UiSystem::currentEventSystem() const {
    return m_EventSystems.empty() ? nullptr : m_EventSystems.front();
}

void UiSystem::EnsureHooked() {
    if (World* world = World::CurrentOrNull()) Hook(*world);
}

void UiSystem::Hook(World& world) {
    // The address alone is not enough, since a new world can be created where an old one was. The
    // lambdas own `alive` and m_HookAlive only watches it, so it expires once the old world has
    // dropped its systems, and the new world is then hooked.
    if (m_HookedWorld == &world && !m_HookAlive.expired()) return;
    auto alive = std::make_shared<int>(0);
    m_HookAlive = alive;
    m_HookedWorld = &world;
    world.AddSystem(FramePhase::Input, [alive] {
        UiSystem& ui = UiSystem::Instance();
        // Opens a new frame: the next FramePass will run Update again.
        ui.m_FramePassDone = false;
        if (EventSystem* es = ui.currentEventSystem()) es->ProcessInput();
    });
    // After LateUpdate, so that layout groups and fitters have placed everything by the end of
    // every frame, drawn or not.
    world.AddSystem(FramePhase::Render, [alive] { UiSystem::Instance().FramePass(); });
}

void UiSystem::FramePass() {
    if (m_FramePassDone) return;
    Update();
    m_FramePassDone = true;
}

// Hands out an index rather than a reference, because a later emplace_back can move the batches. A
// reused batch keeps its entries' capacity, so each field has to be set again here.
int UiSystem::NewBatch(Canvas* canvas, Canvas* root) {
    if (m_BatchCount == static_cast<int>(m_Batches.size())) m_Batches.emplace_back();
    Batch& b = m_Batches[static_cast<std::size_t>(m_BatchCount)];
    b.canvas = canvas;
    b.root = root;
    b.order = canvas->sortingOrder;
    b.rank = root->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
    b.entries.clear();
    return m_BatchCount++;
}

void UiSystem::LayOutNode(RectTransform* rt) {
    rt->RefreshFromParent();
    if (rt->parts.fitter != nullptr) {
        // The fitter can change this rectangle's size, so it is refreshed again before the layout
        // group divides it among the children.
        rt->parts.fitter->SetLayout();
        rt->RefreshFromParent();
    }
    if (rt->parts.layoutGroup != nullptr) rt->parts.layoutGroup->SetLayout();
}

void UiSystem::Update() {
    m_BatchCount = 0;
    std::size_t roots = 0;
    for (Canvas* c : m_Canvases) {
        // Nested canvases are reached by Visit from their root.
        if (!c->isRootCanvas()) continue;
        if (c->renderMode == CanvasRenderMode::WorldSpace) {
            // Laid out for code that reads its rectangles, but neither drawn nor hit.
            LayOutSubtree(c->transform(), c->rectTransform(), &UiSystem::LayOutNode);
            continue;
        }
        // m_Roots never shrinks here; only the first `roots` elements belong to this pass, which
        // is why the sort stops there.
        if (roots == m_Roots.size()) m_Roots.emplace_back();
        m_Roots[roots].canvas = c;
        HierarchyKey(c->transform(), m_Roots[roots].key);
        ++roots;
    }
    std::sort(m_Roots.begin(), m_Roots.begin() + static_cast<std::ptrdiff_t>(roots),
              [](const Root& a, const Root& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < roots; ++i) {
        Canvas* canvas = m_Roots[i].canvas;
        Context ctx;
        ctx.canvas = canvas;
        ctx.batch = NewBatch(canvas, canvas);
        Visit(canvas->transform(), canvas->rectTransform(), ctx);
    }
    m_Order.resize(static_cast<std::size_t>(m_BatchCount));
    for (int i = 0; i < m_BatchCount; ++i) m_Order[static_cast<std::size_t>(i)] = i;
    // Rank goes before sorting order: a camera canvas with order 5 is still drawn below an overlay
    // canvas with order 0. The sort must be stable, so that batches equal in both keep the order
    // in which they were opened.
    std::stable_sort(m_Order.begin(), m_Order.end(), [this](int a, int b) {
        const Batch& x = m_Batches[static_cast<std::size_t>(a)];
        const Batch& y = m_Batches[static_cast<std::size_t>(b)];
        return x.rank != y.rank ? x.rank < y.rank : x.order < y.order;
    });
    m_Graphics.clear();
    for (int i : m_Order) {
        const Batch& b = m_Batches[static_cast<std::size_t>(i)];
        m_Graphics.insert(m_Graphics.end(), b.entries.begin(), b.entries.end());
    }
}

// The context is passed by value, so what a node changes reaches its descendants but not its
// siblings.
void UiSystem::Visit(Transform* t, RectTransform* rt, Context ctx) {
    if (rt != nullptr) {
        LayOutNode(rt);
        const RectTransform::Parts& parts = rt->parts;
        // The root canvas is already in the context and is skipped here. A nested canvas gets its
        // own batch only when it overrides sorting; otherwise its graphics stay in the surrounding
        // batch and keep their hierarchy order.
        if (parts.canvas != nullptr && parts.canvas != ctx.canvas) {
            if (parts.canvas->overrideSorting) {
                ctx.batch = NewBatch(parts.canvas, m_Batches[static_cast<std::size_t>(ctx.batch)].root);
            }
            ctx.canvas = parts.canvas;
        }
        if (parts.group != nullptr) {
            const CanvasGroup& g = *parts.group;
            const float a = std::clamp(g.alpha, 0.0f, 1.0f);
            // Alpha multiplies down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner
            // group ignores its parents.
            ctx.alpha = g.ignoreParentGroups ? a : ctx.alpha * a;
            ctx.blocks = g.ignoreParentGroups ? g.blocksRaycasts : (ctx.blocks && g.blocksRaycasts);
            ctx.interactable = g.ignoreParentGroups ? g.interactable : (ctx.interactable && g.interactable);
        }
        rt->groupsAllowInteraction = ctx.interactable;
        if (parts.graphic != nullptr || parts.mask != nullptr || parts.rectMask != nullptr) {
            UiGraphicEntry e;
            // The matrix is indexed column first, so m[3] is the translation; z is dropped.
            const Matrix4& m = t->localToWorldMatrix();
            e.m[0] = m[0][0];
            e.m[1] = m[0][1];
            e.m[2] = m[1][0];
            e.m[3] = m[1][1];
            e.m[4] = m[3][0];
            e.m[5] = m[3][1];
            const Rect& r = rt->cachedRect();
            e.rect = r;
            const Vector2 local[4] = {
                {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
            for (int i = 0; i < 4; ++i) {
                e.corners[i] = {e.m[0] * local[i].x + e.m[2] * local[i].y + e.m[4],
                                e.m[1] * local[i].x + e.m[3] * local[i].y + e.m[5]};
            }
            if (parts.graphic != nullptr) {
                Batch& batch = m_Batches[static_cast<std::size_t>(ctx.batch)];
                e.graphic = parts.graphic;
                e.canvas = batch.canvas;
                e.rootCanvas = batch.root;
                e.clip = ctx.clip;
                e.clipped = ctx.clipped;
                e.alpha = ctx.alpha;
                e.blocksRaycasts = ctx.blocks;
                e.drawn = parts.mask == nullptr || parts.mask->showMaskGraphic;
                e.sortingOrder = batch.order;
                // This is the nearest canvas, which differs from e.canvas when a nested canvas
                // does not override sorting.
                parts.graphic->SetPassCanvas(ctx.canvas);
                batch.entries.push_back(e);
            }
            if (parts.mask != nullptr || parts.rectMask != nullptr) {
                const Rect b = Bounds(e.corners);
                // Set after the node's own entry is stored, so a mask does not clip its own
                // graphic, only its descendants. Nested masks narrow the area: 0 to 100 met by 50
                // to 150 leaves 50 to 100.
                ctx.clip = ctx.clipped ? ui::Intersect(ctx.clip, b) : b;
                ctx.clipped = true;
            }
        }
    }
    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        Visit(child, go->GetComponent<RectTransform>(), ctx);
    }
}

void UiSystem::Raycast(const Vector2& p, std::vector<RaycastResult>& out, bool all) const {
    // Runs from the last drawn to the first, so the topmost hit comes out first. `drawn` and alpha
    // are not consulted, so a mask's hidden graphic remains a candidate.
    for (std::size_t i = m_Graphics.size(); i-- > 0;) {
        const UiGraphicEntry& e = m_Graphics[i];
        Graphic* g = e.graphic;
        if (!g->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped && !ui::Contains(e.clip, p)) continue;
        if (!InQuad(e.corners, p)) continue;
        if (!g->IsRaycastLocationValid(p)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.screenPosition = p;
        r.sortingOrder = e.sortingOrder;
        r.depth = static_cast<int>(i);
        out.push_back(r);
        if (!all) return;
    }
}

const UiDrawList& UiSystem::BuildDrawList() {
    Update();
    FillDrawList();
    return m_DrawList;
}

const UiDrawList& UiSystem::FrameDrawList() {
    FramePass();
    FillDrawList();
    return m_DrawList;
}

void UiSystem::FillDrawList() {
    m_DrawList.Clear();
    for (const UiGraphicEntry& e : m_Graphics) {
        if (!e.drawn) continue;
        Graphic* g = e.graphic;
        Color tint = g->color() * g->tintColor();
        tint.a *= e.alpha;
        if (tint.a <= 0) continue;
        UiDrawCommand cmd;
        cmd.graphic = g;
        cmd.canvas = e.canvas;
        cmd.renderMode = e.rootCanvas->renderMode;
        cmd.camera =
            cmd.renderMode == CanvasRenderMode::ScreenSpaceCamera ? e.rootCanvas->worldCamera.get() : nullptr;
        cmd.sortingOrder = e.sortingOrder;
        cmd.clipped = e.clipped;
        cmd.clipRect = e.clip;
        if (const TextLayout* text = g->textLayout()) {
            if (text->lines.empty() || (text->lines.size() == 1 && text->lines[0].empty())) continue;
            cmd.kind = UiDrawKind::Text;
            cmd.text = text;
            for (int i = 0; i < 4; ++i) cmd.corners[i] = e.corners[i];
            // The length of the local x axis on screen, so rotation does not affect it: (2, 0) and
            // (0, 2) both give 2.
            cmd.pixelScale = std::sqrt(e.m[0] * e.m[0] + e.m[1] * e.m[1]);
            cmd.color = tint;
            m_DrawList.commands.push_back(cmd);
            continue;
        }
        const UiMesh& mesh = g->MeshFor(e.rect);
        if (mesh.indices.empty()) continue;
        // Mesh indices count from the mesh's own first vertex and are shifted by what is already
        // in the list: after 4 vertices, a quad's 0 1 2 2 3 0 becomes 4 5 6 6 7 4.
        const auto base = static_cast<std::uint32_t>(m_DrawList.vertices.size());
        m_DrawList.vertices.resize(base + mesh.vertices.size());
        UiVertex* out = m_DrawList.vertices.data() + base;
        for (const UiVertex& v : mesh.vertices) {
            out->position.x = e.m[0] * v.position.x + e.m[2] * v.position.y + e.m[4];
            out->position.y = e.m[1] * v.position.x + e.m[3] * v.position.y + e.m[5];
            out->uv = v.uv;
            out->color.r = v.color.r * tint.r;
            out->color.g = v.color.g * tint.g;
            out->color.b = v.color.b * tint.b;
            out->color.a = v.color.a * tint.a;
            ++out;
        }
        cmd.firstIndex = static_cast<std::uint32_t>(m_DrawList.indices.size());
        for (std::uint32_t i : mesh.indices) m_DrawList.indices.push_back(base + i);
        cmd.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
        g->FillTexture(cmd);
        m_DrawList.commands.push_back(cmd);
    }
}

void UiSystem::RebuildLayout(RectTransform* rt) {
    if (rt == nullptr) return;
    rt->ForceUpdateRectTransforms();
    // Only the layout is redone; m_Graphics keeps the corners of the last Update.
    LayOutSubtree(rt->transform(), rt, &UiSystem::LayOutNode);
}

}  // namespace oto
