#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/replay/player.h"

namespace replay {

/// Plays any room without a route: of all that can be done on the screen, it does what it has not done for
/// longest. That walks every way again and again, so it ends the level if the level can still be ended.
class Explorer {
public:
    Explorer(Player& player, std::mt19937& random) : player_(player), random_(random) {}

    /// Makes one move, or lets a moment pass if there is none. Returns whether it used an object, worked a
    /// puzzle or set a flag: the moments at which a room is most easily upset.
    bool move();
    /// Waits until delays, slides and animations have run their course.
    void settle();
    /// The moves made since anything happened that had not happened before.
    int movesInVain() const { return movesInVain_; }
    void takeHeart() { movesInVain_ = 0; }

private:
    enum class Kind { Take, Use, Solve, Examine, Press, Leave };

    struct Move {
        Kind kind;
        std::string key;
        Clip* clip = nullptr;
        int object = 0;
    };

    std::vector<Move> moves() const;
    void addMoves(Clip& clip, const std::string& place, bool inPuzzle, std::vector<Move>& found) const;
    bool possible(const Move& move) const;
    void make(const Move& move);
    bool noteFlags();

    Player& player_;
    std::mt19937& random_;
    std::map<std::string, long> lastMade_;
    std::set<std::string> flagsSeen_;
    long clock_ = 0;
    int movesInVain_ = 0;
};

}  // namespace replay
