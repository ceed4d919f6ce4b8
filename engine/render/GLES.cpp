/*
 * Issues OpenGL ES calls and adds what they cost to the current frame's RenderStats: draws,
 * triangles, target switches and uploaded bytes. It also compiles shader programs and stamps
 * object names with the window's context generation, so a name from a lost context reads as dead.
 * The last draw framebuffer is remembered under the same stamp; a bind that bypasses
 * BindFramebuffer leaves that record stale.
 */
#include "engine/render/GLES.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/Window.h"
#include "engine/render/RenderStats.h"

namespace oto::gles {
namespace {

// The caller owns the returned shader and must delete it; a failed one is logged and deleted here,
// giving 0.
GLuint Compile(GLenum type, const char* source, const char* what) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero and is 0 when there is no log, so one
        // zeroed byte is kept to make data() a valid empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::LogError(std::string("Shader ") + what +
                        (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The framebuffer counts only while the generation equals the window's current one.
struct BoundTarget {
    unsigned generation = 0;
    GLuint framebuffer = 0;
};
BoundTarget g_Bound;

}  // namespace

bool Available() {
    return Window::HasGLContext();
}

bool GpuName::Live() const {
    return id != 0 && generation == Window::GLContextGeneration() && Available();
}

void GpuName::Set(unsigned name) {
    id = name;
    generation = Window::GLContextGeneration();
}

unsigned GpuName::Take() {
    // Liveness has to be read before the fields are cleared. A stale id gives 0 because the new
    // context may have handed the same number to another object.
    const unsigned live = Live() ? id : 0;
    id = 0;
    generation = 0;
    return live;
}

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before either is checked, so one run logs the errors of both; the
    // one that succeeded still has to be deleted.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::LogError(std::string("Shader ") + what + " does not link: " + log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void DrawTriangles(GLsizei indexCount, GLuint firstIndex) {
    if (indexCount <= 0) return;
    // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(GLuint)));
    RenderFrameStats& s = RenderStats::current();
    ++s.drawCalls;
    s.triangles += indexCount / 3;
}

void DrawFullScreenTriangle() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderFrameStats& s = RenderStats::current();
    ++s.drawCalls;
    ++s.triangles;
    // The pass is counted here, so callers must not add CountFullScreenPass for the same draw.
    ++s.fullScreenPasses;
}

void CountFullScreenPass() {
    ++RenderStats::current().fullScreenPasses;
}

void CountCoveringMesh() {
    ++RenderStats::current().coveringMeshes;
}

GLuint DrawFramebuffer() {
    // An outdated record reads as 0, the default framebuffer that a new context starts with.
    return g_Bound.generation == Window::GLContextGeneration() ? g_Bound.framebuffer : 0;
}

void BindFramebuffer(GLenum target, GLuint framebuffer) {
    glBindFramebuffer(target, framebuffer);
    if (target == GL_READ_FRAMEBUFFER) return;
    // The comparison has to come before g_Bound is overwritten; binding the same framebuffer again
    // counts no switch.
    if (DrawFramebuffer() != framebuffer) ++RenderStats::current().targetSwitches;
    g_Bound = {Window::GLContextGeneration(), framebuffer};
}

void TexImage(GLsizei width, GLsizei height, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The product is taken in 64 bits; a 256 x 256 upload adds 262144 bytes, and allocation
    // without pixels adds none.
    if (pixels != nullptr) RenderStats::current().textureBytes += std::int64_t{width} * height * 4;
}

void TexSubImage(GLint x, GLint y, GLsizei width, GLsizei height, const void* pixels) {
    if (width <= 0 || height <= 0) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    RenderStats::current().textureBytes += std::int64_t{width} * height * 4;
}

void BufferData(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    glBufferData(target, bytes, data, usage);
    if (data != nullptr) RenderStats::current().bufferBytes += bytes;
}

}  // namespace oto::gles
