#include "rooms/framework/late.h"
#include "rooms/level12/lamp_shy.h"
#include "rooms/level12/level12.h"

namespace rooms::level12 {
namespace {

/// Steps under the room's cover, up to a frame that offers a prize.
Frames showPrize(int first, int last, Ms step, std::string prize) {
    return steppedAnimation(
        {.first = first, .last = last, .step = step, .then = offer({std::move(prize)}), .cover = RoomCover});
}

Frames fanSwitch() {
    return targetClip("hitstobj3", {{"use3", 2}}) +
           flagSwitch(
               {.button = "zss31", .sets = "open8", .then = onRoom({setVisible("zss1", {}), runFan()})});
}

Frames locker() {
    return onFrame(1,
                   {button("zss36", when("open10", {set("open4"), show(2)})), restore("butt", "open10", 2)}) +
           selfRestoring({{"open4", 2}}) + pickupHolder({.offers = {"thing4", "thing5"}});
}

/// Its button sends the player off to a safe distance. The shot is seen on the way back, once.
Frames cannon() {
    return targetClip("hitstobj9", {{"use9", 2}}) +
           onFrame(2, {button("zss361", {set("open20"), goTo("bg1")}),
                       when("open20", when("open21", show(4), {set("open21"), show(3)}))}) +
           steppedRun(3, 4, 600ms);
}

Frames gate() {
    return onFrame(1, button("zs7", {set("open12"), show(2)})) + selfRestoring({{"open12", 3}}) +
           steppedRun(2, 3, 300ms) + onFrame(3, {targets({"hitstobj10"}), advert()});
}

Frames toyCase() {
    return onFrame(1, opener("zssk1", Event::Click)) + onFrame(2, targets({"hitstobj11"})) +
           onFrame(4, {markExamined(ToyCase), offer(family("thing", FirstDuck, ThirdDuck))});
}

/// Rests for a moment on its first frame, plays to its last, and begins again.
Frames loop(int last) {
    const Step playOn = [](Room&, Clip& clip) { clip.after(50ms, [&clip] { clip.play(clip.frame() + 1); }); };
    return onFrame(1, playOn) + onFrame(last, show(1));
}

}  // namespace

ClipKinds clips() {
    const States batteryIn{{"use3", 2}, {"open8", 3}};
    const States weightsHung{{"use5", 2}, {"use6", 7}};
    const States balloonBurst{{"use7", 3}};
    const States bellRung{{"use8", 5}};

    return {
        {"Symbol15copy_3373", slingshot()},

        // The fan's switch, the locker, the strongman, the balloon and the high striker, each with its
        // picture in the main view.
        {"Symbol31copy7_3377", fanSwitch()},
        {"ygiyg_3186", selfRestoring(batteryIn)},
        {"Symbol17copy6_3402", locker()},
        {"yuhj_3215", onFrame(1, restore("butt", "open10", 2)) + selfRestoring({{"open4", 2}}) +
                          displayCopy({.shows = {"thing4", "thing5"}})},
        {"Symbol19copy6_3409", targetClip("hitstobj5", weightsHung) + showPrize(3, 7, 300ms, "thing2")},
        {"Symbol7copy16_3195",
         selfRestoring(weightsHung) + displayCopy({.openFrame = 7, .shows = {"thing2"}})},
        {"Symbol20copy7_3415",
         targetClip("hitstobj7", balloonBurst) + steppedRun(2, 3, 300ms) + onFrame(3, offer({"thing9"}))},
        {"Symbol9copy12_3220",
         selfRestoring(balloonBurst) + displayCopy({.openFrame = 3, .shows = {"thing9"}})},
        {"Symbol18copy5_3424", targetClip("hitstobj8", bellRung) + showPrize(2, 5, 300ms, "thing15")},
        {"Symbol10copy15_3223",
         selfRestoring(bellRung) + displayCopy({.openFrame = 5, .shows = {"thing15"}})},

        // The organ, whose drapes are seen to part only once, the puppet theatre and the trunk.
        {"Symbol23copy_3381", onFrame(2, when("open9", show("ff", 15), set("open9")))},
        {"Symbol8copy17_3218", showPrize(2, 5, 200ms, "thing11")},
        {"xczdfdgcopy_3419", pickupHolder({.offers = {"thing3"}})},

        // The hollows of the duck stall.
        {"Symbol1copy53_3236", flagFrame(2, "open16")},
        {"Symbol2copy15_3235", flagFrame(2, "open17")},
        {"Symbol13copy9_3234", flagFrame(2, "open18")},

        // The cannon, the lion's gate, and the gate as it swings open.
        {"Symbol11copy11_3248", cannon()},
        {"Symbol12copy10_3243", gate()},
        {"Symbol21copy8_3246", animationHook(37, endRoom())},

        // The item panels, and the three rides of the toy car, each of which leads to the next.
        {"zrswxcopy7_3360", examinedContent({.opener = "zssk1", .object = Cards})},
        {"zrswxcopy8_3212", examinedContent({.opener = "zssk1", .object = Poster, .sets = "cl2"})},
        {"Symbol41copy5_3316", toyCase()},
        {"Symbol39copy4_3356", animationHook(133, onRoom(show("panel3.objj.objj1.c2", 2)))},
        {"Symbol39copy_3355", animationHook(63, onRoom(show("panel3.objj.objj1.c3", 2)))},
        {"Symbol39copy2_3354", animationHook(64, onRoom(show("panel3.objj", 4)))},

        // The peep show: four bobbing balls,
        {"fvgfcopy4_3206", loop(20)},
        {"fvgfcopy5_3203", loop(20)},
        {"fvgfcopy6_3210", loop(20)},
        {"fvgfcopy9_3197", loop(20)},
        // and nine twinkling lights.
        {"fvgfcopy_3209", loop(10)},
        {"fvgfcopy2_3208", loop(10)},
        {"fvgfcopy3_3205", loop(10)},
        {"fvgfcopy13_3211", loop(10)},
        {"fvgfcopy8_3200", loop(15)},
        {"fvgfcopy7_3207", loop(20)},
        {"fvgfcopy10_3201", loop(20)},
        {"fvgfcopy11_3204", loop(20)},
        {"fvgfcopy12_3202", loop(20)},
    };
}

}  // namespace rooms::level12
