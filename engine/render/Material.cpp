/*
 * Maps shader names, property names and JSON fields onto a material's members. SetShader derives
 * lighting and blending from words in the name. The property setters and getters send well-known
 * names to the public members and keep other names in one map per value type, so a built-in value
 * has a single home however it is reached. Load creates a material, fills it through Fields and
 * hands it to the JSON asset cache.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/assets/JsonAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::optional<RenderMode> EnumNames<RenderMode>::FromName(std::string_view name) {
    if (name == "Opaque") return RenderMode::Opaque;
    if (name == "Cutout") return RenderMode::Cutout;
    if (name == "Transparent" || name == "Fade") return RenderMode::Transparent;
    if (name == "Additive") return RenderMode::Additive;
    return std::nullopt;
}

int Material::GetRenderQueue() const {
    // Any value from 0 up overrides the mode, 0 included; negative values mean automatic.
    if (renderQueue >= 0) return renderQueue;
    switch (renderMode) {
        case RenderMode::Opaque:
            return 2000;
        case RenderMode::Cutout:
            return 2450;
        case RenderMode::Transparent:
        case RenderMode::Additive:
            return 3000;
    }
    return 2000;
}

// Matching is case-sensitive and looks anywhere in the name. "Unlit/Transparent Cutout" gives lit
// = false and Cutout, because Cutout is tested before Transparent. A name without "Unlit" turns
// lighting on, even an additive one. Both lit and renderMode are overwritten, so set them by hand
// only after this call.
void Material::SetShader(std::string_view shaderName) {
    m_Shader = std::string(shaderName);
    lit = !Contains(shaderName, "Unlit");
    // "Transparent Cutout" shaders test alpha rather than blend.
    if (Contains(shaderName, "Additive")) {
        renderMode = RenderMode::Additive;
    } else if (Contains(shaderName, "Cutout")) {
        renderMode = RenderMode::Cutout;
    } else if (Contains(shaderName, "Transparent") || Contains(shaderName, "Fade")) {
        renderMode = RenderMode::Transparent;
    } else {
        renderMode = RenderMode::Opaque;
    }
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "_Color" || property == "_TintColor" || property == "_BaseColor") {
        color = value;
    } else if (property == "_EmissionColor") {
        emissionColor = value;
    } else if (auto it = m_Colors.find(property); it != m_Colors.end()) {
        it->second = value;
    } else {
        m_Colors.emplace(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color" || property == "_TintColor" || property == "_BaseColor") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = m_Colors.find(property);
    // An unset name reads as clear, just as GetFloat gives 0 and GetTexture null; HasProperty
    // tells unset from a stored value of that kind.
    return it != m_Colors.end() ? it->second : Color::clear;
}

void Material::SetFloat(std::string_view property, float value) {
    if (property == "_Glossiness" || property == "_Smoothness") {
        glossiness = value;
    } else if (property == "_Cutoff") {
        cutoff = value;
    } else if (auto it = m_Floats.find(property); it != m_Floats.end()) {
        it->second = value;
    } else {
        m_Floats.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    if (property == "_Glossiness" || property == "_Smoothness") return glossiness;
    if (property == "_Cutoff") return cutoff;
    auto it = m_Floats.find(property);
    return it != m_Floats.end() ? it->second : 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == "_MainTex" || property == "_BaseMap") {
        mainTexture = std::move(texture);
    } else {
        // A null texture is stored as an entry too, so HasProperty then answers true for that
        // name.
        m_Textures[std::string(property)] = std::move(texture);
    }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex" || property == "_BaseMap") return mainTexture;
    auto it = m_Textures.find(property);
    return it != m_Textures.end() ? it->second : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    // Repeats the aliases handled by the setters and getters; a name added there belongs here as
    // well. These answer true even when the value was never set, for instance "_MainTex" with no
    // texture.
    static constexpr std::string_view kBuiltIn[] = {"_Color",         "_TintColor",  "_BaseColor",
                                                    "_EmissionColor", "_Glossiness", "_Smoothness",
                                                    "_Cutoff",        "_MainTex",    "_BaseMap"};
    for (std::string_view p : kBuiltIn) {
        if (p == property) return true;
    }
    return m_Colors.contains(property) || m_Floats.contains(property) || m_Textures.contains(property);
}

void Material::Fields(FieldReader& r) {
    std::string shaderName;
    r("shader", shaderName);
    // Has to run before the other fields, since it overwrites lit and renderMode. Shader
    // "Unlit/Transparent" with renderMode "Additive" thus ends up unlit and additive. Without a
    // shader name the current settings stay.
    if (!shaderName.empty()) SetShader(shaderName);
    r("name", name)("color", color)("mainTexture", mainTexture)("mainTextureScale", mainTextureScale)(
        "mainTextureOffset", mainTextureOffset)("emissionColor", emissionColor)("glossiness", glossiness)(
        "lit", lit)("renderMode", renderMode)("cutoff", cutoff)("doubleSided", doubleSided)("renderQueue",
                                                                                            renderQueue);
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    static constexpr detail::JsonAssetKind kKind{".mat.json", "Material", true};
    return detail::JsonAssetCache<Material>::Load(path, kKind, [path](const nlohmann::json& root) {
        auto material = std::make_shared<Material>();
        // A default taken from the last part of the path, so "Props/Rock" is called "Rock". It is
        // set before Fields, which lets a "name" in the JSON replace it.
        material->name = std::filesystem::path(std::string(path)).filename().string();
        FieldReader reader(root, nullptr, "Material " + std::string(path));
        material->Fields(reader);
        // Runs after Fields, when the keys left over are those it did not ask for. They only cause
        // a warning, and the material is still returned.
        for (const auto& key : reader.UnusedKeys({}))
            Debug::LogWarning(reader.context() + " has no field " + key);
        return material;
    });
}

}  // namespace oto
