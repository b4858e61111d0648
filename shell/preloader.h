#pragma once

#include "stage/clip.h"

namespace shell {

/// Holds the first screen while a percentage climbs to the loaded share of the game, one point a frame.
class PreloaderClass : public stage::Behaviour {
public:
    PreloaderClass(stage::Clip& clip, stage::Action loadCompleteFun);

private:
    void loadSwf();

    stage::Clip& clip_;
    stage::Action loadCompleteFun_;
    stage::TimerId frames_;
    int loadedval_ = 0;
};

}  // namespace shell
