/*
 * Moves a counter towards the loaded percentage once a frame, and signals the end a single time
 * when both stand at a hundred.
 */
#include "shell/preloader.h"

#include <algorithm>
#include <cmath>

#include "stage/stage.h"

namespace shell {

using namespace std::chrono_literals;

PreloaderClass::PreloaderClass(stage::Clip& clip, std::function<double()> loaded,
                               std::function<void(stage::Ms delay)> loadCompleteFun)
    : clip_(clip),
      loaded_(std::move(loaded)),
      loadCompleteFun_(std::move(loadCompleteFun)),
      frames_(clip.everyFrame([this] { loadSwf(); })) {}

void PreloaderClass::loadSwf() {
    // Rounds to the nearest whole percent, so 0.996 already counts as 100.
    txtPerct_ = int(std::floor(std::clamp(loaded_(), 0.0, 1.0) * 100 + 0.5));
    // One step a frame means at least a hundred frames, even for a pack that is there from the
    // start.
    if (txtPerct_ > loadedval_) ++loadedval_;
    if (loadedval_ != 100 || txtPerct_ < 100 || loadingVar_) return;
    loadingVar_ = true;
    clip_.stage().cancel(frames_);
    loadCompleteFun_(1000ms);
}

}  // namespace shell
