#pragma once

#include <functional>

#include "stage/clip.h"

namespace shell {

/// Holds the first screen while a percentage climbs to the loaded share of the game, one point a frame, and
/// ends a second after both have reached a hundred.
class PreloaderClass : public stage::Behaviour {
public:
    /// `loaded` tells the share of the game's own pack that has come, from 0 to 1; `loadCompleteFun` ends the
    /// preloader once the delay that it is given has passed.
    PreloaderClass(stage::Clip& clip, std::function<double()> loaded,
                   std::function<void(stage::Ms delay)> loadCompleteFun);

private:
    void loadSwf();

    stage::Clip& clip_;
    std::function<double()> loaded_;
    std::function<void(stage::Ms delay)> loadCompleteFun_;
    stage::TimerId frames_;
    int loadedval_ = 0;
    int txtPerct_ = 0;
    bool loadingVar_ = false;
};

}  // namespace shell
