#pragma once

#include <optional>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Tiles that swap their pictures, two presses at a time, until they show the arrangement in the level's
/// data. Tiles beyond that list are fillers: they show the frame after the last picture and never answer.
class TileSwap final : public Puzzle {
public:
    enum class Deal {
        Fixed,  ///< As the level's data has it under the class name and ".start".
        Random,
    };

    struct Rules {
        std::string tiles = "g";
        Deal deal = Deal::Fixed;
        /// When the tiles are dealt and armed. None: as the puzzle is built.
        std::optional<Ms> armedAfter;
        /// Unless this holds at that moment, they never are.
        Condition armedIf;
        /// The whole picture opens nothing unless this holds.
        Condition gate;
        Success success;
    };

    TileSwap(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    /// Without the fillers.
    std::vector<Clip*> tiles() const;
    /// The first tile of a pair, while it waits for the second.
    Clip* chosen() const { return chosen_; }

private:
    void onBuilt() override;
    void startfun();
    void click_fun(Clip& tile);

    const Rules& rules_;
    Clip* chosen_ = nullptr;
};

}  // namespace rooms
