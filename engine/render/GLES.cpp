/*
 * Compiles and links shader programs, and tells whether a GL object name still belongs to the
 * current context. BuildProgram runs Compile for both stages, links the results and gives back
 * either a usable program or 0, with its shader objects released either way. GpuName pairs a name
 * with the context generation read from Window, so a name from a replaced context stops being live
 * without a GL call.
 */
#include "engine/render/GLES.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/Window.h"

namespace oto::gles {
namespace {

GLuint Compile(GLenum type, const char* source, const char* what) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and is 0 when the driver has no log.
        // Keeping at least one zeroed char makes log.data() a valid, possibly empty, string.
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

}  // namespace

bool Available() {
    return Window::HasGLContext();
}

bool GpuName::Live() const {
    // GL reuses numbers: a name set in generation 1 may denote an unrelated object in generation
    // 2, so the stamp must match before the name is used or deleted.
    return id != 0 && generation == Window::GLContextGeneration() && Available();
}

void GpuName::Set(unsigned name) {
    // Overwrites the held name without deleting it; call Take first when the old object has to be
    // freed.
    id = name;
    generation = Window::GLContextGeneration();
}

unsigned GpuName::Take() {
    const unsigned live = Live() ? id : 0;
    id = 0;
    generation = 0;
    return live;
}

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before this test, so errors in either are logged in one run. The
    // stage that did compile is freed here.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so
    // glDeleteProgram on the failure path frees these too.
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

}  // namespace oto::gles
