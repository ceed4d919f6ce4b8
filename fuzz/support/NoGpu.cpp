// For fuzz targets that use textures: there is never a GL context, so a texture keeps its pixels
// on the CPU and counts its uploads, as it does in a headless run.
#include <cstdio>
#include <cstdlib>

#include "engine/render/GLES.h"
#include "engine/render/RenderTexture.h"

namespace oto {

namespace gles {
bool Available() {
    return false;
}
bool GpuName::Live() const {
    return false;
}
void GpuName::Set(unsigned name) {
    id = name;
    generation = 0;
}
unsigned GpuName::Take() {
    id = 0;
    generation = 0;
    return 0;
}
// Without a context nothing may upload: reaching one is a fault of the caller.
void TexImage(GLsizei, GLsizei, const void*) {
    std::fputs("NoGpu: a texture upload without a GL context\n", stderr);
    std::abort();
}
void TexSubImage(GLint, GLint, GLsizei, GLsizei, const void*) {
    std::fputs("NoGpu: a texture upload without a GL context\n", stderr);
    std::abort();
}
}  // namespace gles

void RenderTexture::BindActiveForReading() {}

}  // namespace oto
