/*
 * Loops one tune without end, opening the sound device at each start and closing it at each stop.
 */
#include "platform/sdl_music.h"

#include <utility>

namespace platform {

void SdlMusic::play() {
    constexpr int Forever = -1;
    stopAll();
    // One failure, and every later call stays silent.
    if (broken_) return;
    deviceOpen_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) == 0;
    if (deviceOpen_) playing_.reset(Mix_LoadMUS(tune_.c_str()));
    broken_ = !playing_ || Mix_PlayMusic(playing_.get(), Forever) != 0;
    if (broken_) trace_(std::string("no music: ") + SDL_GetError());
}

void SdlMusic::stopAll() {
    playing_.reset();
    if (std::exchange(deviceOpen_, false)) Mix_CloseAudio();
}

}  // namespace platform
