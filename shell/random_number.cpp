/*
 * Deals a range of integers in random order from a shrinking pool.
 */
#include "shell/random_number.h"

#include <cmath>

namespace nature::randomNumber {

std::vector<int> generateRandom(int low, int high, const shell::Random& random) {
    std::vector<int> pool;
    // The wider counter lets the loop end when `high` is the largest int.
    for (long long n = low; n <= high; ++n) pool.push_back(int(n));

    std::vector<int> dealt;
    while (!pool.empty()) {
        const auto drawn = pool.begin() + std::lround(random() * double(pool.size() - 1));
        dealt.push_back(*drawn);
        pool.erase(drawn);
    }
    return dealt;
}

}  // namespace nature::randomNumber
