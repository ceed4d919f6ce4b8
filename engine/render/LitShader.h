#pragma once
// The shader every material draws with (internal to the render folder): Lambert lighting from up
// to four lights over a hemisphere ambient, an optional Blinn highlight, a main texture and
// vertex colours. Lit materials are lit in linear space and turned back to the screen's gamma;
// unlit ones show their colour as it is. Cutout discards below the cutoff.
//
// It is built in variants, one per kind of draw: lit or unlit, cutout or not, with or without the
// highlight, and the lights' kinds in order, each light's code written out. A draw so runs only
// the code it needs, with no branches and loops on uniforms per pixel (a software rasterizer runs
// both sides of those), and only cutout draws lose the depth test before shading.
// Sharing the lighting: kLighting's uniforms live in the stage that lights (vertex or fragment).
#include <array>
#include <cstdint>

#include "engine/render/GLES.h"

namespace oto::gles {

inline constexpr int kMaxLights = 4;

// What a variant of the shader is for.
struct LitVariant {
    enum : std::uint8_t { kNoLight = 0, kDirectional = 1, kPoint = 2, kSpot = 3 };
    bool lit = false;
    bool cutout = false;
    bool highlight = false;  // lit with some glossiness
    // Lit at the vertices, for meshes whose triangles are small on the screen: the pixels then
    // only mix the texture with the light (the same picture where triangles are a few pixels).
    bool perVertex = false;
    bool textured = true;  // false: the material has no texture (white), nothing is sampled
    std::array<std::uint8_t, kMaxLights> lights{};  // the lights' kinds, used ones first

    [[nodiscard]] std::uint32_t Key() const;
};

struct LitShader {
    GLuint program = 0;
    GLint model = -1, viewProj = -1, normalMatrix = -1, texST = -1;
    GLint mainTex = -1, color = -1, emission = -1, cutoff = -1, glossiness = -1, exponent = -1;
    GLint ambientSky = -1, ambientEquator = -1, ambientGround = -1, cameraPos = -1;
    GLint lightPos = -1, lightColor = -1, lightSpotDir = -1, lightParams = -1;
    // Only in the reference shader (LitShaderReference.h).
    GLint referenceLit = -1, referenceAlphaTest = -1, referenceLightCount = -1;
};

// The variant for the current context, built on first use; program 0 when it cannot build.
const LitShader& GetLitShader(const LitVariant& variant);

// Vertex attribute slots.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribUv = 2;
inline constexpr GLuint kAttribColor = 3;

}  // namespace oto::gles
