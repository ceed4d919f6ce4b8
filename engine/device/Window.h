#pragma once
// The desktop window (SDL2): portrait by default, resizable, high-DPI aware. It pumps SDL's
// events and turns them into the application's notifications: quit, focus, pause and resume,
// the back key (Escape) and the screen size.
#include <functional>
#include <memory>
#include <string>

namespace oto {

struct WindowEvents {
    std::function<void()> quit;
    std::function<void(bool)> focus;
    std::function<void(bool)> pause;
    std::function<void()> back;
    std::function<void(int, int)> resized;
};

class Window {
public:
    // Opens the window; null (logged) when the video system or the window cannot start.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event.
    void PumpEvents(const WindowEvents& events);
    // Shows the frame (a plain clear until the renderer draws into it).
    void Present();
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace oto
