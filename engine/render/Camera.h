#pragma once
// A camera: draws what lies in front of it (along its +Z) on the layers of its culling mask,
// to the screen or into a render texture. Cameras draw in order of depth, lowest first; the
// ones with a target texture before the ones on the screen.
//
// Screen points are pixels from the bottom-left corner of the screen (or target texture);
// viewport points run 0..1 over the camera's rect; z is the distance in front of the camera in
// world units. None of the conversions needs a GL context.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/device/Application.h"
#include "engine/math/Math3D.h"
#include "engine/math/Ray.h"

namespace oto {

class RenderTexture;

// Skybox clears to the background colour as SolidColor does (there is no sky box).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct EnumNames<CameraClearFlags> {
    static std::optional<CameraClearFlags> FromName(std::string_view name);
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    float depth = 0.0f;
    int cullingMask = -1;
    // The part of the target drawn into, in 0..1.
    Rect rect{0, 0, 1, 1};
    // Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: the pixel rect's unless set.
    [[nodiscard]] float aspect() const;
    void SetAspect(float value) { m_Aspect = value; }
    void ResetAspect() { m_Aspect.reset(); }

    // The target's size in pixels (the screen's or the target texture's) and this camera's part.
    [[nodiscard]] int targetWidth() const;
    [[nodiscard]] int targetHeight() const;
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    // World to camera space: +X right, +Y up, +Z forward (scale ignored).
    [[nodiscard]] Matrix4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4 cameraToWorldMatrix() const;
    // Camera space to GL clip space.
    [[nodiscard]] Matrix4 projectionMatrix() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point (parallel to +Z when orthographic).
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;

    // Draws this camera now into its target; nothing without a GL context.
    void Render();

    void Fields(FieldReader& r) override;

    // The first enabled camera tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main();
    // Every camera enabled on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& allCameras();
    [[nodiscard]] static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::optional<float> m_Aspect;
};

}  // namespace oto
