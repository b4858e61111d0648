#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Sockets `ss1`.., each of which takes an object from the bar only right after its selector `s1`.. was
/// pressed. What fits, and the flag of each socket, is in the room's use table; the pictures `w1`.. show the
/// sockets empty or filled.
///
/// The socket that waits glows. As the board makes no sound, art may show the wait more plainly: a picture
/// with a third frame shows it while it waits, and a selector with a second frame shows it while its choice
/// stands. Both go back to frame 1 when the choice ends.
class SocketFill final : public Puzzle {
public:
    static constexpr int Empty = 1;
    static constexpr int Filled = 2;
    static constexpr int Waiting = 3;
    static constexpr int Pressed = 2;

    struct Rules {
        /// Until this holds, the sockets do not answer.
        Condition gate;
        Success success;
    };

    SocketFill(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

private:
    void onBuilt() override;
    /// 0 chooses none.
    void choose(int selector);
    void fill(const Clip& socket);

    const Rules& rules_;
    int chosen_ = 0;
};

}  // namespace rooms
