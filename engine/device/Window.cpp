#include "engine/device/Window.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"

namespace oto {
namespace {

bool g_HasContext = false;
unsigned g_Generation = 0;
bool g_WindowOpen = false;
// Once a GL window has opened, the video system and the GL library stay loaded for the rest of
// the process: Mesa's driver leaves allocations behind each time it is unloaded (which the
// sanitizer build reports as leaks), and loading it again for every window is slow.
bool g_VideoKept = false;
bool g_KeptOffscreen = false;

// Holds the video system and the GL library for good, on the driver just started.
bool KeepVideo(bool offscreen) {
    if (g_VideoKept) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_VideoKept = true;
    g_KeptOffscreen = offscreen;
    return true;
}

// A window of the other kind needs the other video driver: let the kept one go first.
void ReleaseVideoOfOtherKind(bool offscreen) {
    if (!g_VideoKept || g_KeptOffscreen == offscreen) return;
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_VideoKept = false;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool videoStarted = false;
    ~Impl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
            g_HasContext = false;
            ++g_Generation;
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        g_WindowOpen = false;
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    return Create(title, width, height, false);
}

std::unique_ptr<Window> Window::OpenOffscreen(int width, int height) {
    return Create("Otoclinic (offscreen)", width, height, true);
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, bool offscreen) {
    const char* what = offscreen ? "The offscreen GL context cannot open: " : "The window cannot open: ";
    if (g_WindowOpen) {
        Debug::LogError(std::string(what) + "a window is already open");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Debug::LogError(std::string(what) + "bad size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    g_WindowOpen = true;
    impl->offscreen = offscreen;
    ReleaseVideoOfOtherKind(offscreen);
    // Override: a SDL_VIDEODRIVER left in the environment must not pull the picture onto a display.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string(what) + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    if (!KeepVideo(offscreen)) {
        Debug::LogError(std::string(what) + "no GL library: " + SDL_GetError());
        return nullptr;
    }

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, offscreen ? 0 : 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |=
        offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    impl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (impl->window == nullptr) {
        Debug::LogError(std::string(what) + SDL_GetError());
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        Debug::LogError(std::string(what) + "no OpenGL ES 3.0 context: " + SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
        Debug::LogError(std::string(what) + SDL_GetError());
        return nullptr;
    }
    g_HasContext = true;
    ++g_Generation;
    if (!offscreen) SDL_GL_SetSwapInterval(1);

    if (!offscreen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        Debug::LogWarning("There is no display: the window runs on SDL's offscreen driver and shows nothing");
    }
    auto w = std::unique_ptr<Window>(new Window());
    w->m_Impl = std::move(impl);
    Screen::SetSize(w->width(), w->height());
    Debug::Log(std::string(offscreen ? "Offscreen GL context " : "Window ") + std::to_string(w->width()) +
               "x" + std::to_string(w->height()) + " on " + SDL_GetCurrentVideoDriver());
    return w;
}

Window::~Window() = default;

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_Impl->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_Impl->window, &w, &h);
    return h;
}

bool Window::offscreen() const {
    return m_Impl->offscreen;
}

bool Window::HasGLContext() {
    return g_HasContext;
}

unsigned Window::GLContextGeneration() {
    return g_Generation;
}

void Window::PumpEvents(const WindowEvents& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                if (events.quit) events.quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (events.pause) events.pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (events.pause) events.pause(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0 && events.back) events.back();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && events.focus) events.focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && events.focus) events.focus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && events.pause) events.pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && events.pause) events.pause(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Screen::SetSize(width(), height());
                    if (events.resized) events.resized(width(), height());
                }
                break;
            default:
                break;
        }
    }
}

void Window::Present() {
    if (m_Impl->offscreen) return;
    SDL_GL_SwapWindow(m_Impl->window);
}

}  // namespace oto
