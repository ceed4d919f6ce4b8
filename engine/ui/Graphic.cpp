/*
 * Hands out a cached mesh and refills it through OnPopulateMesh when something it was built from
 * has changed. mesh() takes the rectangle from the object, MeshFor takes it from the caller, and
 * both share one cache. Enabling also enters the graphic in its RectTransform's parts, and
 * disabling takes it out again.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace oto {

RectTransform* Graphic::rectTransform() const {
    if (!m_RectTransform) m_RectTransform = gameObject()->GetComponent<RectTransform>();
    return m_RectTransform.get();
}

// The canvas set by the UI pass is taken first; without one, the walk starts at the object itself
// and passes over disabled canvases.
Canvas* Graphic::canvas() const {
    if (Canvas* c = m_PassCanvas.get()) return c;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c;
    }
    return nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
    m_Tint = Color{target.r, target.g, target.b, useAlpha ? target.a : m_Tint.a};
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    m_Tint.a = alpha;
}

const UiMesh& Graphic::mesh() {
    const RectTransform* rt = rectTransform();
    return MeshFor(rt != nullptr ? rt->rect() : Rect{});
}

const UiMesh& Graphic::MeshFor(const Rect& r) {
    const float key = MeshKey();
    // The key counts as well: if it goes from 1 to 2, the mesh is rebuilt even in an unchanged
    // rectangle.
    if (m_MeshDirty || !ui::SameRect(r, m_MeshRect) || key != m_MeshKey) {
        m_Mesh.Clear();
        OnPopulateMesh(m_Mesh, r);
        m_MeshRect = r;
        m_MeshKey = key;
        m_MeshDirty = false;
    }
    return m_Mesh;
}

// The quad stays white because SetColor and the tint do not mark the mesh dirty; a colour baked in
// here would go stale.
void Graphic::OnPopulateMesh(UiMesh& mesh, const Rect& r) {
    const Vector2 p[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.AddQuad(p, uv, Color::white);
}

void Graphic::FillTexture(UiDrawCommand& command) const {
    command.texture = nullptr;
    command.texturePath = {};
    command.sprite = nullptr;
}

void Graphic::Fields(FieldReader& r) {
    r("color", m_Color)("raycastTarget", raycastTarget);
    m_MeshDirty = true;
}

void Graphic::Awake() {
    ui::RequireRectTransform(gameObject());
}

void Graphic::OnEnable() {
    if (RectTransform* rt = rectTransform()) rt->parts.graphic = this;
    m_MeshDirty = true;
}

void Graphic::OnDisable() {
    UiSystem::Instance().Invalidate();
    // Cleared only while it still points here, so another graphic that took the entry keeps it.
    if (RectTransform* rt = rectTransform(); rt != nullptr && rt->parts.graphic == this)
        rt->parts.graphic = nullptr;
}

}  // namespace oto
