#pragma once
// The render folder's own view of OpenGL ES 3.0: whether a context is current, and the names
// of GPU objects tied to the context they were made in. Only engine/render includes this.
#include <GLES3/gl3.h>

#include "engine/render/GpuName.h"

namespace oto::gles {

// A context is current: drawing and uploads happen; without one they are skipped.
[[nodiscard]] bool Available();

// Compiles and links; 0 (logged with the driver's message) on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace oto::gles
