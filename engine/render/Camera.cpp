/*
 * Describes a view into the world and converts points between world, viewport (0 to 1 across the
 * camera's rect) and screen pixels. The conversions work from the transform, the field of view or
 * orthographic size, and pixelRect, without going through projectionMatrix, so a change to the
 * projection has to be made in both places. In all three spaces z is the distance in front of the
 * camera, not a depth buffer value. Enabled cameras are kept in one shared list, which main and
 * allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace oto {
namespace {

// Holds plain pointers without owning them, in the order the cameras were enabled. OnEnable and
// OnDisable keep it up to date.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A point in the camera's plane has no place on the screen; keep the division finite.
float SafeW(float w) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(w) >= kTiny) return w;
    // The sign is kept so that a point just behind the camera stays behind; exactly 0 counts as in
    // front.
    return w < 0 ? -kTiny : kTiny;
}

}  // namespace

// "Color" is accepted as a second name for SolidColor.
std::optional<CameraClearFlags> EnumNames<CameraClearFlags>::FromName(std::string_view name) {
    if (name == "Skybox") return CameraClearFlags::Skybox;
    if (name == "SolidColor" || name == "Color") return CameraClearFlags::SolidColor;
    if (name == "Depth") return CameraClearFlags::Depth;
    if (name == "Nothing") return CameraClearFlags::Nothing;
    return std::nullopt;
}

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

// Clamps the edges rather than the size, so a rect hanging over the border is cut, not shifted.
// With x = -0.25 and width 1 on a target 800 wide, the edges become 0 and 0.75, giving 600 pixels.
// A negative width or height ends as 0.
Rect Camera::pixelRect() const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const auto w = static_cast<float>(targetWidth());
    const auto h = static_cast<float>(targetHeight());
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// A value in m_Aspect wins over the shape of the rect. An empty rect gives 1 to avoid dividing by
// zero.
float Camera::aspect() const {
    if (m_Aspect) return *m_Aspect;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out on purpose of the view: a scaled camera or parent must not
    // stretch what is seen.
    return math::TRS(t->position(), t->rotation(), math::kOne);
}

Matrix4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // orthographicSize is half the height of the view: size 5 at aspect 2 shows 10 units by
        // 20.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, a, nearClipPlane, farClipPlane);
}

// Example in perspective: with a 90 degree field of view and aspect 1, tanHalf is 1, so
// camera-space (1, 0, 2) gives ndc 0.5 and viewport x 0.75. Behind the camera z is negative and x
// and y come out mirrored, so callers must test z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = math::MultiplyPoint3x4(worldToCameraMatrix(), world);
    Vector2 ndc;
    if (orthographic) {
        ndc = {v.x / (orthographicSize * aspect()), v.y / orthographicSize};
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        const float w = SafeW(v.z);
        ndc = {v.x / (w * tanHalf * aspect()), v.y / (w * tanHalf)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

// Undoes WorldToViewportPoint: viewport (0.75, 0.5, 2) in the same example leads back to
// camera-space x 1. In perspective a z of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    Vector3 v;
    if (orthographic) {
        v = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z};
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        v = {ndc.x * viewport.z * tanHalf * aspect(), ndc.y * viewport.z * tanHalf, viewport.z};
    }
    return math::MultiplyPoint3x4(cameraToWorldMatrix(), v);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// An empty rect gives 0 instead of a division by zero.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Both kinds of ray start on the near plane. Orthographic rays are all parallel to forward;
// perspective ones fan out from the camera's position, which needs a near plane away from 0 to
// give a direction.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {onNear, transform()->forward()};
    return {onNear, onNear - transform()->position()};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    RenderSystem::RenderCamera(*this);
}

void Camera::Fields(FieldReader& r) {
    // Starts from the present rect, so that writing it back below changes nothing if the reader
    // leaves the field alone. The order is x, y, width, height.
    Vector4 viewportRect{rect.x, rect.y, rect.width, rect.height};
    r("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "orthographic", orthographic)("orthographicSize", orthographicSize)("clearFlags", clearFlags)(
        "backgroundColor", backgroundColor)("depth", depth)("cullingMask", cullingMask)("rect", viewportRect);
    rect = {viewportRect.x, viewportRect.y, viewportRect.z, viewportRect.w};
}

// Looks at enabled cameras only; with several tagged ones, the one enabled earliest wins. Null
// when there is none.
Camera* Camera::main() {
    for (Camera* c : Cameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop.
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    // The others keep their order; a camera enabled again goes to the end.
    std::erase(Cameras(), this);
}

}  // namespace oto
