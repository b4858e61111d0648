#pragma once

#include <SDL_mixer.h>

#include <filesystem>

#include "platform/sdl.h"
#include "shell/services.h"

namespace platform {

/// Plays the tune. The sound device is open only meanwhile, so that a silent game costs nothing; without one,
/// the game goes on in silence.
class SdlMusic final : public shell::Music {
public:
    SdlMusic(std::filesystem::path tune, shell::Trace trace)
        : tune_(std::move(tune)), trace_(std::move(trace)) {}
    ~SdlMusic() override { stopAll(); }

    void play() override;
    void stopAll() override;

private:
    std::filesystem::path tune_;
    shell::Trace trace_;
    Owned<Mix_Music, Mix_FreeMusic> playing_;
    bool deviceOpen_ = false;
    bool broken_ = false;
};

}  // namespace platform
