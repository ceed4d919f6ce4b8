/*
 * Keeps the list of enabled lights: OnEnable appends, OnDisable erases, and GetLights hands out
 * the list itself, so toggling a light while looping over it can invalidate the loop.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace oto {
namespace {

std::vector<Light*>& Lights() {
    // Created on first use, so it exists before the first light is added.
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

std::optional<LightType> EnumNames<LightType>::FromName(std::string_view name) {
    if (name == "Spot") return LightType::Spot;
    if (name == "Directional") return LightType::Directional;
    if (name == "Point") return LightType::Point;
    return std::nullopt;
}

void Light::Fields(FieldReader& r) {
    r("lightType", type)("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle)(
        "cullingMask", cullingMask);
}

const std::vector<Light*>& Light::GetLights() {
    return Lights();
}

void Light::OnEnable() {
    Lights().push_back(this);
}

void Light::OnDisable() {
    std::erase(Lights(), this);
}

}  // namespace oto
