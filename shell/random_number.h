#pragma once

#include <vector>

#include "shell/services.h"

namespace nature::randomNumber {

/// Each integer from `low` to `high` once, in random order. The odds are uneven: at every draw the lowest and
/// the highest number left are half as likely as each of the others.
std::vector<int> generateRandom(int low, int high, const shell::Random& random);

}  // namespace nature::randomNumber
