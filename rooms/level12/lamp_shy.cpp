/*
 * Runs the lamp game from its frames: Unready waits for the parts, Running starts the lamp timer
 * and arms the slingshot, and Won offers the prize. A press plays the throw, whose last frame
 * calls ballfun1 to judge it.
 */
#include "rooms/level12/lamp_shy.h"

#include "rooms/framework/late.h"
#include "rooms/framework/room.h"
#include "rooms/level12/level12.h"
#include "stage/stage.h"

namespace rooms::level12 {
namespace {

constexpr int Lamps = 3;
constexpr int Dark = 1;
constexpr int Lit = 2;
constexpr Ms LampTime = 300ms;
/// By then any throw has ended.
constexpr Ms LongestThrow = 1000ms;

}  // namespace

void LampShy::onFrame(int frame) {
    switch (frame) {
        case Unready: return Step{targets({"hitstobj1"}), showShy()}(room(), clip());
        case Running:
            ballid_ = clip().every(LampTime, [this] { ballfun(); });
            return clip().child("s1").arm(Event::Press, "click_fun", [this](auto&) { click_fun(); });
        case Won: return Step{disarm("s1"), offer({"thing6"})}(room(), clip());
    }
}

// Lights lamp kk2_ and then moves kk2_ on, 1 to 2 to 3 and back to 1, since 3 % 3 + 1 is 1. The
// lit lamp is thus one behind kk2_, which is why targetLit looks at the lamp's frame instead.
void LampShy::ballfun() {
    for (Clip* lamp : pieces("p")) lamp->show(lamp->number() == kk2_ ? Lit : Dark);
    kk2_ = kk2_ % Lamps + 1;
}

bool LampShy::targetLit() const {
    return clip().child("p2").frame() == Lit;
}

void LampShy::click_fun() {
    // A lock's delayed move may take the shy away in mid-throw, and the cover must not stay behind.
    raiseCoverFor(LongestThrow, RoomCover)(room(), clip());
    clip().child("s1").play(ThrowStart);
}

void LampShy::ballfun1() {
    // Lowered before the verdict, so that a miss frees the room for another throw as well.
    room().holdCover(RoomCover, false);
    if (!targetLit()) return clip().child("s1").show(1);
    clip().stage().cancel(ballid_);
    room().set("open6");
    clip().show(Won);
}

ClipKind slingshot() {
    return animationHook(LampShy::ThrowEnd,
                         [](Room&, Clip& sling) { sling.parent()->code<LampShy>().ballfun1(); });
}

Step showShy() {
    return {restore("s1", "use1", LampShy::ThrowStart), restore("p1", both("use2", notSet("open6")), Lit),
            restore("", {{all({"use1", "use2"}), LampShy::Running}, {"open6", LampShy::Won}})};
}

}  // namespace rooms::level12
