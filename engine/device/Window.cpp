#include "engine/device/Window.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"

namespace oto {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Impl() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("The window cannot open: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (impl->window == nullptr) {
        Debug::LogError(std::string("The window cannot open: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    auto w = std::unique_ptr<Window>(new Window());
    w->m_Impl = std::move(impl);
    Screen::SetSize(w->width(), w->height());
    return w;
}

Window::~Window() = default;

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(m_Impl->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(m_Impl->window, &w, &h);
    return h;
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
            default: break;
        }
    }
}

void Window::Present() {
    if (m_Impl->renderer == nullptr) return;
    SDL_SetRenderDrawColor(m_Impl->renderer, 38, 44, 56, 255);
    SDL_RenderClear(m_Impl->renderer);
    SDL_RenderPresent(m_Impl->renderer);
}

}  // namespace oto
