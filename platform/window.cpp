/*
 * Runs a stage in an SDL window. `turn` sleeps until something is due or an event comes, moves the
 * stage on by the real time that has passed, hands it the events and draws if the picture has
 * changed. `exposed_` carries the need for a fresh picture from `handle` to the end of the same
 * turn; it starts out true, so the first turn draws without waiting.
 */
#include "platform/window.h"

#include "shell/settings.h"

namespace platform {
namespace {

using stage::Ms;

Ms wallClock() {
    return Ms(SDL_GetTicks64());
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : orThrow(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), "draw");
}

// Whole milliseconds, rounded down: 60 Hz gives 16 and 144 Hz gives 6. SDL reports a rate of 0
// when it does not know it.
Ms displayFrame(SDL_Window* window) {
    SDL_DisplayMode mode;
    const bool known = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0;
    return Ms(1000 / (known ? mode.refresh_rate : 60));
}

}  // namespace

// The hints come before SDL_Init so that the video driver starts with them. The back button, once
// trapped, arrives as the key SDLK_AC_BACK that `handle` looks for.
Window::Video::Video() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // The first finger is the pointer.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no display: ") + SDL_GetError());

    // Left to itself, SDL falls back on a window that nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // A destructor does not run when its constructor throws, so SDL is shut down by hand here.
        SDL_Quit();
        throw std::runtime_error("no display to open a window on");
    }
}

// Members are built in the order of their declaration, SDL itself first, and go in reverse. A
// missing hand cursor is no error: `turn` then shows the default one.
Window::Window(const Fonts& fonts, int width, int height)
    : window_(orThrow(SDL_CreateWindow("Quillmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                      "open a window")),
      sdl_(makeRenderer(window_.get())),
      renderer_(*sdl_, fonts),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
}

void Window::turn(stage::Stage& stage, const Notices& notices, std::optional<Ms> longest) {
    if (!lastTurn_) lastTurn_ = wallClock();
    Ms wait =
        std::min(stage.schedule().quietFor().value_or(std::chrono::hours(1)), longest.value_or(Ms::max()));
    if (stage.schedule().tweening()) wait = std::min(wait, displayFrame(window_.get()));
    // Time spent since the last turn counts towards the wait: of 16 ms with 5 gone, 11 are left.
    // It stops at 0 because SDL takes a timeout of -1 as forever.
    wait = exposed_ ? Ms(0) : std::max(Ms(0), wait - (wallClock() - *lastTurn_));

    SDL_Event event;
    bool waiting = SDL_WaitEventTimeout(&event, int(wait.count()));
    const Ms now = wallClock();
    // The stage catches up before it gets the input, so a press meets it as it stands now.
    stage.advance(now - *std::exchange(lastTurn_, now));
    for (; waiting; waiting = SDL_PollEvent(&event)) handle(event, stage, notices);

    // A single | calls `takeChanged` even when the window was exposed; || would leave the change
    // pending, to be drawn again next turn.
    if (std::exchange(exposed_, false) | stage.takeChanged()) present(stage);
    SDL_Cursor* cursor = stage.handCursor() && hand_ ? hand_.get() : SDL_GetDefaultCursor();
    if (cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

void Window::present(stage::Stage& stage) {
    renderer_.draw(stage.root());
    SDL_RenderPresent(sdl_.get());
    ++framesDrawn_;
}

void Window::handle(const SDL_Event& event, stage::Stage& stage, const Notices& notices) {
    switch (event.type) {
        case SDL_QUIT: return close();
        case SDL_MOUSEMOTION: return stage.move(toStage(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) stage.press(toStage(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                stage.release(toStage(event.button.x, event.button.y));
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                notices.backKey();
            return;
        case SDL_APP_WILLENTERBACKGROUND: return setForeground(false, notices);
        case SDL_APP_DIDENTERFOREGROUND: return setForeground(true, notices);
        // A reset device has lost its textures, so they must be made anew; a reset of the targets
        // loses just what was drawn into them.
        case SDL_RENDER_DEVICE_RESET:
            renderer_.forget();
            exposed_ = true;
            return;
        case SDL_RENDER_TARGETS_RESET:
            renderer_.redrawAll();
            exposed_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setForeground(false, notices);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setForeground(true, notices);
            exposed_ |= event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            return;
        default: return;
    }
}

// A lost focus and a move to the background can both report one switch, so a notice goes out only
// when the state changes.
void Window::setForeground(bool foreground, const Notices& notices) {
    if (std::exchange(foreground_, foreground) != foreground)
        (foreground ? notices.foreground : notices.background)();
}

/// Events count in the window's points, of which a dense screen has fewer than it has pixels.
stage::Point Window::toStage(int x, int y) const {
    // Half a point more aims at the point's middle. With 2560 pixels to 1280 points, x = 100
    // becomes 100.5 * 2 = 201 pixels, which the inverse matrix takes to the stage.
    int points = 1, pixels = 1;
    SDL_GetWindowSize(window_.get(), &points, nullptr);
    SDL_GetRendererOutputSize(sdl_.get(), &pixels, nullptr);
    return renderer_.stageToOutput().inverse()(stage::Point{x + 0.5, y + 0.5} * (double(pixels) / points));
}

bool openInBrowser(const std::string& address) {
    // SDL hands the address to the system's opener as one argument; no command shell reads it.
    return shell::isWebAddress(address) && SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace platform
