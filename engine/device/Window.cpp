/*
 * Opens an SDL window with an OpenGL ES context, one at a time, and turns SDL's event queue into
 * calls on the handlers in WindowEvents. Create fills an Impl step by step and Impl's destructor
 * undoes the steps that were reached, so a failed opening and a normal close share one path. Some
 * state outlives the window: the context generation, and an extra hold on the video system that is
 * let go when the next window needs the other driver. PumpEvents converts pointer positions before
 * calling a handler and keeps the mouse and finger state in Impl between calls.
 */
#include "engine/device/Window.h"

#include <SDL.h>

#include <map>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"

namespace oto {
namespace {

bool g_HasContext = false;
// Goes up on both creation and destruction: the first context makes it 1, closing that window 2,
// the next context 3. An object that stored 1 can therefore tell that its context is gone even
// before a new one exists.
unsigned g_Generation = 0;
bool g_WindowOpen = false;
// Once a GL window has opened, the video system and the GL library stay loaded for the rest of
// the process: Mesa's driver leaves allocations behind each time it is unloaded (which the
// sanitizer build reports as leaks), and loading it again for every window is slow.
bool g_VideoKept = false;
bool g_KeptOffscreen = false;

// Holds the video system and the GL library for good, on the driver just started.
bool KeepVideo(bool offscreen) {
    // SDL counts the starts of a subsystem. The extra start below comes on top of Create's own, so
    // the count stays above zero when a window's destructor quits its share. This has to run after
    // Create's start, because SDL loads a GL library only once a video driver is up.
    if (g_VideoKept) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_VideoKept = true;
    g_KeptOffscreen = offscreen;
    return true;
}

// A window of the other kind needs the other video driver: let the kept one go first.
void ReleaseVideoOfOtherKind(bool offscreen) {
    // Gives back the hold taken by KeepVideo. Create calls this before its own start, so with no
    // other holder the count reaches zero and the next start chooses a driver again; with the
    // video system still up, the changed driver hint would have no effect.
    if (!g_VideoKept || g_KeptOffscreen == offscreen) return;
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_VideoKept = false;
}

}  // namespace

// What one window owns, and how far its opening got: a null pointer or a false videoStarted marks
// a step not reached, which the destructor skips. The order there matters: the context goes before
// its window, and both before the video system they depend on.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    void (*finish)() = nullptr;  // glFinish, for offscreen frames
    bool videoStarted = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // fingers down and their pointer ids
    ~Impl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
            g_HasContext = false;
            ++g_Generation;
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Without this the offscreen override would stay in force and pull a later visible window
        // onto the offscreen driver.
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
    // This check must come before the Impl is made: its destructor clears g_WindowOpen, so a
    // refused second opening would otherwise mark the first window as closed.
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
    // Set once the Impl exists, so that every early return below clears it again through the
    // destructor.
    g_WindowOpen = true;
    impl->offscreen = offscreen;
    ReleaseVideoOfOtherKind(offscreen);
    // Override: a SDL_VIDEODRIVER left in the environment must not pull the picture onto a display.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // The back button arrives as a key instead of ending the activity; the back-key service decides.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string(what) + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    if (!KeepVideo(offscreen)) {
        Debug::LogError(std::string(what) + "no GL library: " + SDL_GetError());
        return nullptr;
    }

    // The GL attributes apply to windows and contexts made after they are set, so they come before
    // SDL_CreateWindow. The reset drops values set earlier in the process.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Offscreen frames are never swapped, so one buffer is enough and the drawn picture stays in
    // it.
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
    // The constructor is private, which rules out std::make_unique here.
    auto w = std::unique_ptr<Window>(new Window());
    w->m_Impl = std::move(impl);
    Screen::SetSize(w->width(), w->height());
    Debug::Log(std::string(offscreen ? "Offscreen GL context " : "Window ") + std::to_string(w->width()) +
               "x" + std::to_string(w->height()) + " on " + SDL_GetCurrentVideoDriver());
    return w;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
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

namespace {

struct Pixels {
    float x, y;
};

// Window points (origin top left) to drawable pixels (origin bottom left).
Pixels FromPoints(SDL_Window* window, float x, float y) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A window of 400x800 points with a drawable of 800x1600 pixels has a scale of 2 each way: the
    // point (100, 200) becomes x = 200 and y = 1600 - 400 = 1200. A window of zero size falls back
    // to a scale of 1 instead of dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// A finger's position (0..1 over the window, origin top left) to drawable pixels.
Pixels FromTouch(SDL_Window* window, float x, float y) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Touch positions are already fractions of the window, so the point scale plays no part: y =
    // 0.25 on a drawable 1600 high gives 0.75 * 1600 = 1200.
    return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

int FreePointerId(const std::map<SDL_FingerID, int>& fingers) {
    // With ids 0 and 2 taken this returns 1. The map is finite, so an unused id is always found.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [finger, pointer] : fingers) used = used || pointer == id;
        if (!used) return id;
    }
}

}  // namespace

void Window::SetTextInputActive(bool active) {
    // Acts on a change only, so a caller may repeat the same state without restarting text input.
    if ((SDL_IsTextInputActive() == SDL_TRUE) == active) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::PumpEvents(const WindowEvents& events) {
    Impl& w = *m_Impl;
    SDL_Event e;
    // Handlers run inside this loop, in the order the events arrived; an empty handler is skipped,
    // but the pointer state is still kept up to date.
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Drops a press or release that repeats the known state, so downs and ups reach
                // the handlers in turn.
                if (down == w.mouseDown) break;
                w.mouseDown = down;
                const Pixels p =
                    FromPoints(w.window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                const auto& call = down ? events.pointerDown : events.pointerUp;
                if (call) call(0, p.x, p.y);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID || !w.mouseDown) break;
                const Pixels p =
                    FromPoints(w.window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (events.pointerMove) events.pointerMove(0, p.x, p.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL reverses the sign of the deltas when the system's scrolling direction is
                // flipped; this turns them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                int mx = 0, my = 0;
                // The position is read from the mouse state, in window points, and needs the same
                // conversion as a click.
                SDL_GetMouseState(&mx, &my);
                const Pixels p = FromPoints(w.window, static_cast<float>(mx), static_cast<float>(my));
                if (events.scroll) events.scroll(p.x, p.y, e.wheel.preciseX * flip, e.wheel.preciseY * flip);
                break;
            }
            case SDL_FINGERDOWN: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // A finger refused here is never entered in the map, so its later moves and lift
                // find no entry and are dropped as well. It stays ignored even if the first finger
                // lifts before it.
                if (!Screen::multiTouchEnabled && !w.fingers.empty()) break;
                const int id = FreePointerId(w.fingers);
                w.fingers[e.tfinger.fingerId] = id;
                const Pixels p = FromTouch(w.window, e.tfinger.x, e.tfinger.y);
                if (events.pointerDown) events.pointerDown(id, p.x, p.y);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                auto it = w.fingers.find(e.tfinger.fingerId);
                if (it == w.fingers.end()) break;
                const int id = it->second;
                const Pixels p = FromTouch(w.window, e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERUP) {
                    // The finger is erased before the handler runs, so its id is free for the next
                    // finger down; the id was copied out above because the erase invalidates the
                    // iterator.
                    w.fingers.erase(it);
                    if (events.pointerUp) events.pointerUp(id, p.x, p.y);
                } else if (events.pointerMove) {
                    events.pointerMove(id, p.x, p.y);
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (events.text) events.text(e.text.text);
                break;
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
                // Escape on desktop, the Android back button (trapped when the video system starts) on phones.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0 &&
                    events.back) {
                    events.back();
                }
                // Key repeats are let through here, unlike for the back key, so holding Backspace
                // keeps sending it.
                if (events.key) {
                    switch (e.key.keysym.sym) {
                        case SDLK_BACKSPACE:
                            events.key(WindowKey::Backspace);
                            break;
                        case SDLK_DELETE:
                            events.key(WindowKey::Delete);
                            break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                            events.key(WindowKey::Return);
                            break;
                        case SDLK_TAB:
                            events.key(WindowKey::Tab);
                            break;
                        default:
                            break;
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && events.focus) events.focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && events.focus) events.focus(false);
                // Minimizing and the application's move to the background both report a pause, and
                // nothing here merges them, so a handler should accept the same state twice.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && events.pause) events.pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && events.pause) events.pause(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Screen is updated first, so the resized handler already sees the new size
                    // there. The size is asked for again because the event carries window points,
                    // not drawable pixels.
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
    if (m_Impl->offscreen) {
        // An offscreen frame is never swapped: it is finished here, or the driver keeps every
        // frame's commands and buffers queued and the memory grows with each one.
        if (m_Impl->finish == nullptr) {
            // Looked up at the first offscreen frame and kept for the window's life; if the lookup
            // fails, it is tried again at the next frame.
            m_Impl->finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
        if (m_Impl->finish != nullptr) m_Impl->finish();
        return;
    }
    SDL_GL_SwapWindow(m_Impl->window);
}

}  // namespace oto
