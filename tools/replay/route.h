#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/replay/player.h"

namespace replay {

/// Plays the lines of a route; docs/architecture.md has the language.
class Route {
public:
    /// Called after each step, with its line number and its text.
    using Observer = std::function<void(int, const std::string&)>;

    explicit Route(Kit& kit);

    /// Throws at the first line that does not hold, with its number. A further call goes on from where this
    /// one ends.
    void play(const std::string& text, const Observer& observer = {});

    Session& session() const { return *session_; }
    Player& player() const { return *player_; }

    /// Has `level` choose the level in the running game, as a player would after an escape, and not in a new
    /// one.
    void stayInOneGame() { oneGame_ = true; }
    /// Has the player measure all that it taps, from the next `level` on.
    void measureTargets() { measuring_ = true; }
    /// Has each step look over the view for things under the banner or the back button.
    void checkCorners() { checkingCorners_ = true; }
    /// Each such thing found so far, with the number of the first line after which it was seen.
    const std::map<std::string, int>& covered() const { return covered_; }

private:
    void step(const std::vector<std::string>& words);
    void expect(const std::vector<std::string>& words);
    void newGame();

    Kit& kit_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Player> player_;
    bool oneGame_ = false;
    bool measuring_ = false;
    bool checkingCorners_ = false;
    std::map<std::string, int> covered_;
};

/// Throws if the file cannot be read.
std::string readRoute(const std::filesystem::path& file);

}  // namespace replay
