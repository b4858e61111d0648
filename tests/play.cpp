/*
 * Reads a level's winning route and can play just its beginning.
 */
#include "tests/play.h"

std::string winningRoute(int level) {
    return replay::readRoute(TESTS_FOLDER "/routes/level" + std::to_string(level) + ".route");
}

void Play::playUpTo(int level, const std::string& line) {
    const std::string whole = winningRoute(level);
    // Matches whole lines only, and not the first, which has no line break before it.
    const std::size_t end = whole.find('\n' + line + '\n');
    if (end == std::string::npos) throw std::logic_error("the route has no line '" + line + "'");
    play(whole.substr(0, end));
}
