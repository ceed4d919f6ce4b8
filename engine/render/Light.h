#pragma once
// A light: directional (parallel rays along the object's +Z), point (all around its position,
// fading out at its range) or spot (a point light inside a cone around +Z). It lights the
// objects on the layers of its culling mask while it is enabled on an active object.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"

namespace oto {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

template <>
struct EnumNames<LightType> {
    static std::optional<LightType> FromName(std::string_view name);
};

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // the cone's full angle in degrees
    int cullingMask = -1;

    // In templates the light's type is "lightType": "type" names the component's class.
    void Fields(FieldReader& r) override;

    // Every light that is enabled on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Light*>& GetLights();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace oto
