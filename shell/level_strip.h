#pragma once

#include <functional>

#include "stage/clip.h"

namespace shell {

/// Sets up the level select on `screen`: turns the strip to the page of `lev`, wires the page arrows, and
/// opens the buttons of the first `selectCnt` levels.
void setUpLevelStrip(stage::Clip& screen, int lev, int selectCnt, std::function<void(int)> levelSelected);

}  // namespace shell
