#include "shell/preloader.h"

#include "stage/stage.h"

namespace shell {

using namespace std::chrono_literals;

PreloaderClass::PreloaderClass(stage::Clip& clip, stage::Action loadCompleteFun)
    : clip_(clip),
      loadCompleteFun_(std::move(loadCompleteFun)),
      frames_(clip.everyFrame([this] { loadSwf(); })) {}

void PreloaderClass::loadSwf() {
    // A pack is read whole before any of it shows, so the loaded share is 100 from the first frame on.
    if (++loadedval_ < 100) return;
    clip_.stage().cancel(frames_);
    clip_.after(1000ms, loadCompleteFun_);
}

}  // namespace shell
