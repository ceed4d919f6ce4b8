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

// The counted calls: every draw, draw-target bind and upload of the renderer goes through these,
// so that RenderStats sees the frame as the GPU does.
// Indexed triangles (32-bit indices) from the bound vertex array; `firstIndex` in indices.
void DrawTriangles(GLsizei indexCount, GLuint firstIndex = 0);
// One triangle that covers the viewport (no vertex array needed): a post or composite pass,
// counted as a full-screen pass.
void DrawFullScreenTriangle();
// Marks the draw just counted as one that shades a whole screen-sized target (post passes,
// full-screen UI quads); CountCoveringMesh for a mesh whose box covers the view.
void CountFullScreenPass();
void CountCoveringMesh();
// Binds `framebuffer` for drawing (GL_FRAMEBUFFER or GL_DRAW_FRAMEBUFFER; GL_READ_FRAMEBUFFER
// passes through uncounted); a change of the target drawn into counts as a switch.
void BindFramebuffer(GLenum target, GLuint framebuffer);
// The framebuffer drawn into, as this file last bound it.
[[nodiscard]] GLuint DrawFramebuffer();
// RGBA8 uploads of the bound GL_TEXTURE_2D's level 0; null pixels allocate only.
void TexImage(GLsizei width, GLsizei height, const void* pixels);
void TexSubImage(GLint x, GLint y, GLsizei width, GLsizei height, const void* pixels);
// glBufferData on the bound buffer of `target`.
void BufferData(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage);

}  // namespace oto::gles
