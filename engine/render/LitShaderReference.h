#pragma once
// The lit shader as one program for every draw, lighting each pixel in a loop over the lights
// with pow() gamma curves and a discard for cutouts: the slow form the variants of LitShader
// replaced, kept to draw the same frames for comparison (RenderSystem::SetReferenceShading) in
// the frame benchmark and the picture tests.
#include "engine/render/LitShader.h"

namespace oto::gles {

// The reference program for the current context; program 0 when it cannot build.
const LitShader& GetReferenceLitShader();

}  // namespace oto::gles
