#pragma once

#include <functional>
#include <optional>

#include "platform/renderer.h"
#include "stage/stage.h"

namespace platform {

/// The game's window: it shows a stage, and hands it the time and the pointer.
class Window {
public:
    struct Notices {
        std::function<void()> backKey = [] {};
        std::function<void()> foreground = [] {};
        std::function<void()> background = [] {};
    };

    /// Throws if there is no display.
    Window(const Fonts& fonts, int width = stage::Width, int height = stage::Height);

    /// Sleeps until there is input, something is due or `longest` has passed; then runs the stage up to the
    /// present, and draws it if it has changed.
    void turn(stage::Stage& stage, const Notices& notices, std::optional<stage::Ms> longest = {});
    void close() { open_ = false; }
    bool open() const { return open_; }
    long framesDrawn() const { return framesDrawn_; }

private:
    struct Video {
        Video();
        ~Video() { SDL_Quit(); }
    };

    void handle(const SDL_Event& event, stage::Stage& stage, const Notices& notices);
    void setForeground(bool foreground, const Notices& notices);
    stage::Point toStage(int x, int y) const;
    void present(stage::Stage& stage);

    Video video_;
    Owned<SDL_Window, SDL_DestroyWindow> window_;
    RendererPtr sdl_;
    Renderer renderer_;
    Owned<SDL_Cursor, SDL_FreeCursor> hand_;
    std::optional<stage::Ms> lastTurn_;
    bool open_ = true;
    bool foreground_ = true;
    bool exposed_ = true;
    long framesDrawn_ = 0;
};

/// Opens an http or https address in the system's browser; returns false for any other, or if that fails.
bool openInBrowser(const std::string& address);

}  // namespace platform
