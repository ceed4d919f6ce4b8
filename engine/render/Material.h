#pragma once
// How a surface looks: colour, main texture, lighting and blending. Renderers share a material
// unless one asks for its own copy (Renderer::material()); changing a shared material changes
// every renderer that uses it.
//
// Colours are sRGB-ish as designers pick them: the lit shader lights in linear space and turns
// the result back for the screen; unlit materials show their colour exactly.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/FieldReader.h"
#include "engine/math/Math3D.h"
#include "engine/render/Texture.h"

namespace oto {

// Opaque and Cutout write depth; Transparent (alpha blend) and Additive draw after them, back
// to front, without writing depth.
enum class RenderMode { Opaque, Cutout, Transparent, Additive };

template <>
struct EnumNames<RenderMode> {
    static std::optional<RenderMode> FromName(std::string_view name);
};

class Material {
  public:
    Material() = default;
    explicit Material(std::string_view shaderName) { SetShader(shaderName); }
    // A copy with its own values (textures stay shared).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Color color = Color::white;
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    Color emissionColor = Color::black;
    // 0 is matte; towards 1 a tighter, brighter highlight.
    float glossiness = 0.0f;
    bool lit = true;
    RenderMode renderMode = RenderMode::Opaque;
    // Cutout drops fragments whose alpha is below this.
    float cutoff = 0.5f;
    bool doubleSided = false;
    // Draw order; -1 takes it from the render mode (2000 opaque, 2450 cutout, 3000 blended).
    int renderQueue = -1;

    [[nodiscard]] int GetRenderQueue() const;
    [[nodiscard]] bool IsBlended() const {
        return renderMode == RenderMode::Transparent || renderMode == RenderMode::Additive;
    }

    // The common engine's shader names pick lighting and blending: "Unlit/..." is unlit;
    // "Cutout" cuts (also "Transparent Cutout"), "Transparent" or "Fade" blends, "Additive" adds
    // ("Standard" is lit opaque).
    void SetShader(std::string_view shaderName);
    [[nodiscard]] const std::string& shader() const { return m_Shader; }

    // Properties by the names the common engine's shaders use: "_Color", "_MainTex",
    // "_EmissionColor", "_Glossiness", "_Cutoff"; any other name is kept as it is given.
    void SetColor(std::string_view property, const Color& value);
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    [[nodiscard]] bool HasProperty(std::string_view property) const;

    void Fields(FieldReader& r);

    // A material under the resources (".mat.json") by path, cached; null when there is none or
    // it does not parse (logged).
    static std::shared_ptr<Material> Load(std::string_view path);

  private:
    std::string m_Shader = "Standard";
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Textures;
};

template <>
struct AssetLoader<Material> {
    static std::shared_ptr<Material> Load(std::string_view path) { return Material::Load(path); }
};

}  // namespace oto
