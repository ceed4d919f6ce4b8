#pragma once
// The one shader every material draws with (internal to the render folder): Lambert lighting
// from up to four lights over a hemisphere ambient, an optional Blinn highlight, a main texture
// and vertex colours. Lit materials are lit in linear space and turned back to the screen's
// gamma; unlit ones show their colour as it is. Cutout discards below the cutoff.
#include "engine/render/GLES.h"

namespace oto::gles {

inline constexpr int kMaxLights = 4;

struct LitShader {
    GLuint program = 0;
    GLint model = -1, viewProj = -1, normalMatrix = -1, texST = -1;
    GLint mainTex = -1, color = -1, emission = -1, lit = -1, alphaTest = -1, cutoff = -1, glossiness = -1;
    GLint ambientSky = -1, ambientEquator = -1, ambientGround = -1, cameraPos = -1;
    GLint lightCount = -1, lightPos = -1, lightColor = -1, lightSpotDir = -1, lightParams = -1;
};

// The shader for the current context, built on first use; program 0 when it cannot build.
const LitShader& GetLitShader();

// Vertex attribute slots.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribUv = 2;
inline constexpr GLuint kAttribColor = 3;

}  // namespace oto::gles
