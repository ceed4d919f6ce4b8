#pragma once
// The base of everything the UI draws: a colour, whether it takes pointer raycasts, and its
// triangles in its rectangle's space (a plain quad here; images, raw images and texts make
// their own). A second colour, the tint, is what button transitions and cross-fades change, so
// that the colour set in a template or by code stays as it was; the two multiply.
//
// Fades and colour tweens drive a graphic through ColorTarget.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class RectTransform;
class UiSystem;

class Graphic : public Component, public ColorTarget, public ILayoutElement {
  public:
    [[nodiscard]] const Color& color() const { return m_Color; }
    void SetColor(const Color& c) override { m_Color = c; }
    [[nodiscard]] Color GetColor() const override { return m_Color; }

    // Whether pointer raycasts can hit it.
    bool raycastTarget = true;

    [[nodiscard]] RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the object.
    [[nodiscard]] Canvas* canvas() const;

    // The colour the transitions set, multiplied with color(). A duration is accepted for the
    // common signature; the change is immediate.
    [[nodiscard]] const Color& tintColor() const { return m_Tint; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Sizes the rectangle to the content (the sprite's pixels for an image).
    virtual void SetNativeSize() {}
    // Geometry must be made again (a sprite, fill or type changed).
    void SetVerticesDirty() { m_MeshDirty = true; }
    void SetAllDirty() { m_MeshDirty = true; }

    // The triangles in the rectangle's space, made again when marked dirty or when the
    // rectangle changed.
    const UiMesh& mesh();
    // The same for a rectangle the caller knows to be current (the UI pass's).
    const UiMesh& MeshFor(const Rect& r);
    // The texture the triangles sample: set on the command (white when nothing is set).
    virtual void FillTexture(UiDrawCommand& command) const;
    // Text graphics give their laid-out text instead of triangles.
    [[nodiscard]] virtual const TextLayout* textLayout() { return nullptr; }
    // A raycast inside the rectangle may still be refused (a shape test).
    [[nodiscard]] virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/) const { return true; }

    void Fields(FieldReader& r) override;

    // Set by the UI pass: the canvas the graphic was found under.
    void SetPassCanvas(Canvas* canvas) {
        if (m_PassCanvas.get() != canvas) m_PassCanvas = canvas;
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Appends the triangles for rectangle `r` (the object's rect) to `mesh`, which is empty.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& r);
    // A value the geometry depends on besides the rectangle (the canvas's pixels per unit):
    // when it changes, the mesh is made again.
    [[nodiscard]] virtual float MeshKey() const { return 0; }

  private:
    Color m_Color{1, 1, 1, 1};
    Color m_Tint{1, 1, 1, 1};
    UiMesh m_Mesh;
    bool m_MeshDirty = true;
    Rect m_MeshRect{};
    float m_MeshKey = 0;
    mutable Handle<RectTransform> m_RectTransform;
    Handle<Canvas> m_PassCanvas;
};

}  // namespace oto
