#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tools/replay/route.h"

std::string winningRoute(int level);

/// A test that plays the real game through the pointer, in the language of routes.
class Play : public testing::Test {
protected:
    /// A line that does not hold fails the test.
    void play(const std::string& lines) { route.play(lines); }
    /// Plays a level's winning route up to, but without, the first line that reads `line`.
    void playUpTo(int level, const std::string& line);

    replay::Session& session() { return route.session(); }
    rooms::Room& room() { return session().room(); }
    /// A clip of the running room.
    stage::Clip& clip(std::string_view path) { return room().clip().child(path); }
    int adverts() { return session().notes().interstitials; }

    replay::Kit kit;
    replay::Route route{kit};
};
