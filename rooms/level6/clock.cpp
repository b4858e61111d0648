/*
 * Sets three needles sweeping over three dials and judges a dial when its needle reaches the last
 * frame of the sweep. The result lives in the pan flags: needle() sets them, and runNeedles()
 * reads them to show a solved dial at rest instead of starting its needle again.
 */
#include "rooms/level6/clock.h"

#include "rooms/framework/patterns.h"
#include "rooms/framework/room.h"

namespace rooms::level6 {
namespace {

constexpr int Dials = 3;
constexpr int SweepStart = 2;
constexpr int SweepEnd = 51;

Clip& needleOf(Clip& clock, int dial) {
    return clock.child("g", dial).child("needle", dial);
}

// Dials count from 1 and the data from 0, so dial 3 reads entry 2.
int targetOf(const Clip& clock, int dial) {
    return clock.pack()->data("tic_327").at(dial - 1);
}

}  // namespace

void Clock::onFrame(int) {
    armPieces("a", stepPiece);
    runNeedles()(room(), clip());
}

ClipKind needle(int dial) {
    return onFrame(SweepEnd, [dial](Room& room, Clip& needle) {
        Clip& clock = *needle.parent()->parent();
        if (clock.child("a", dial).frame() == targetOf(clock, dial)) {
            room.set(numbered("pan", dial));
            needle.stop();
        } else {
            clock.child("a", dial).show(1);
            needle.play(SweepStart);
        }
    });
}

Step runNeedles() {
    return [](Room& room, Clip& clock) {
        for (int dial = 1; dial <= Dials; ++dial) {
            if (room.is(numbered("pan", dial))) {
                clock.child("a", dial).disarm();
                // The dial takes its target before the needle goes to SweepEnd, the frame on which
                // needle() compares the two.
                clock.child("a", dial).show(targetOf(clock, dial));
                needleOf(clock, dial).show(SweepEnd);
            } else {
                needleOf(clock, dial).play(SweepStart);
            }
        }
    };
}

Step stopNeedles() {
    return [](Room& room, Clip& views) {
        if (room.view() != "zoom28") return;
        // Frame 1 lies outside the sweep, which runs from 2 to 51.
        for (int dial = 1; dial <= Dials; ++dial) needleOf(views.child("clock"), dial).show(1);
    };
}

}  // namespace rooms::level6
