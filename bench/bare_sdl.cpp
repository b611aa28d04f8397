// The floor the game's start-up is measured against: SDL alone opening the same window and
// showing one frame, drawn the way the game draws it. `bare_sdl surface` fills the window's own
// surface (the game's way without a GPU); `bare_sdl` makes the accelerated renderer.
// `bare_sdl loop N` is the floor of a waiting board's CPU: N frames at 60 a second on the window's
// surface, each changing a small square and showing only that, paced as the game paces its frames.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool ShowWithRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    SDL_SetRenderDrawColor(renderer, 26, 31, 41, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return true;
}

bool ShowOnSurface(SDL_Window* window) {
    // As the game's presenter asks: the window's own pixels, not a renderer behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 26, 31, 41));
    return SDL_UpdateWindowSurface(window) == 0;
}

bool Loop(SDL_Window* window, int frames) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 26, 31, 41));
    SDL_UpdateWindowSurface(window);
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter() + period;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Rect square{600 + frame % 64, 320, 32, 32};
        SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, static_cast<Uint8>(frame * 3), 120, 200));
        square.x -= 1;
        square.w += 1;
        SDL_UpdateWindowSurfaceRects(window, &square, 1);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        next += period;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onSurface = argc > 1 && std::strcmp(argv[1], "surface") == 0;
    const int loopFrames = argc > 2 && std::strcmp(argv[1], "loop") == 0 ? std::atoi(argv[2]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Vorlans", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const bool shown = loopFrames > 0 ? Loop(window, loopFrames)
                       : onSurface    ? ShowOnSurface(window)
                                      : ShowWithRenderer(window);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return shown ? 0 : 1;
}
