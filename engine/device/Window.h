#pragma once
// The desktop window (SDL2) with an OpenGL ES 3.0 context: portrait by default, resizable,
// high-DPI aware. It pumps SDL's events and turns them into the application's notifications:
// quit, focus, pause and resume, the back key (Escape) and the screen size; and pointer, wheel,
// text and editing-key input for the UI.
//
// Pointers: touch and mouse are one pointer model. The left mouse button is pointer 0 (moves are
// reported while it is held); fingers get the smallest free id from 0, and with
// Screen::multiTouchEnabled false only the first finger down counts until it lifts. Positions are
// drawable pixels with the origin at the bottom left (the window's points times its high-DPI
// scale), as Screen and the UI measure them. Mouse events that SDL makes up from touches, and
// touches it makes up from the mouse, are dropped so that nothing arrives twice.
//
// An offscreen window is the same thing on SDL's offscreen video driver (EGL, Mesa's llvmpipe
// on a machine with no display): nothing is shown, and its framebuffer is the picture that
// headless runs save. At most one window (and so one GL context) is open at a time.
#include <functional>
#include <memory>
#include <string>

namespace oto {

enum class WindowKey { Backspace, Delete, Return, Tab };

struct WindowEvents {
    std::function<void()> quit;
    std::function<void(bool)> focus;
    std::function<void(bool)> pause;
    std::function<void()> back;
    std::function<void(int, int)> resized;
    // (pointer id, x, y)
    std::function<void(int, float, float)> pointerDown;
    std::function<void(int, float, float)> pointerMove;
    std::function<void(int, float, float)> pointerUp;
    // (x, y, dx, dy): the wheel at the mouse's position, positive y away from the user.
    std::function<void(float, float, float, float)> scroll;
    // Typed characters, UTF-8.
    std::function<void(const std::string&)> text;
    std::function<void(WindowKey)> key;
};

class Window {
  public:
    // Opens the window; null (logged) when the video system, the window or the GL context
    // cannot start.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    // A hidden window of exactly width x height pixels on SDL's offscreen driver; null (logged)
    // when no offscreen GL context can be made.
    static std::unique_ptr<Window> OpenOffscreen(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event.
    void PumpEvents(const WindowEvents& events);
    // Shows the frame the renderer drew (nothing to show offscreen: the picture stays readable).
    void Present();
    // Size of the drawable in pixels.
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] bool offscreen() const;
    // Shows or hides the on-screen keyboard (starts or stops SDL's text input).
    void SetTextInputActive(bool active);

    // True while a window with a current GL context is open.
    [[nodiscard]] static bool HasGLContext();
    // Changes whenever a GL context is made or destroyed, so that GPU objects made in an older
    // context are known to be gone.
    [[nodiscard]] static unsigned GLContextGeneration();

  private:
    Window() = default;
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height, bool offscreen);
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace oto
