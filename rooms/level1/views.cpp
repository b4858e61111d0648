#include "rooms/framework/patterns.h"
#include "rooms/level1/level1.h"

namespace rooms::level1 {
namespace {

Step wallHotspots() {
    const Names leadsTo{"",    "s11", "s11", "s16", "s6", "s4",  "s5",  "s19", "s13", "",
                        "s14", "s15", "s8",  "s8",  "s8", "s18", "s17", "s7",  "s2",  "s3"};
    return {hotspots("hit", leadsTo, 1, 8), arm("hit9", {}), hotspots("hit", leadsTo, 10, 10),
            arm("hit11", when(notSet("t15"), goTo(leadsTo[11]))), hotspots("hit", leadsTo, 12, 19)};
}

Step pillar(const std::string& clip, const std::string& raised) {
    return arm(clip, when(notSet(raised), play(clip, 2)));
}

/// A lid that each press opens or shuts while it is `unlocked`. The press that takes the thing under it goes
/// on to the lid, and shuts it too.
Step lid(const std::string& clip, Condition unlocked, const Step& onOpen, const Step& onShut) {
    return arm(clip,
               when(std::move(unlocked), when(showsFrame(clip, 1), {onOpen, holdPlayer(), show(clip, 2)},
                                              {onShut, show(clip, 1)})));
}

Step hook() {
    const std::string hook = "hock_mc.hock1_mc";
    return {setVisible(hook + ".hock15_mc", "h15"), lid(hook, "h15", set("c13"), {clear("c13"), showBack()}),
            restore(hook, "c13", 2)};
}

/// The jar and the drawer share the back button: it returns when both are shut.
Step sideboard() {
    const Condition emptyAndShut = both("t13", notSet("c7"));
    return {restore("candle_mc", "h18", 3),
            lid("pot_mc", notSet(emptyAndShut), set("c7"),
                {clear("c7"), when(showsFrame("draw_mc", 1), showBack())}),
            setVisible("draw_mc.d_mc", "h3"),
            setVisible("draw_mc.r_mc", "h6"),
            lid("draw_mc", all({"h3", "h6"}), {}, when(showsFrame("pot_mc", 1), showBack())),
            restore("bpot_mc", "h9", 2)};
}

Step beetleCase() {
    return {restore("hitstobj15", "h12", 2), restore("hitstobj16", "h13", 2), restore("hitstobj17", "h14", 2),
            lid("fbox_mc", all(family("h", 12, 14)), {}, showBack()), targets(family("hitstobj", 15, 17))};
}

}  // namespace

std::vector<View> views() {
    // Things that show under the same name in more than one view.
    const Step pillars{restore("pil1_mc", "c1", 8), restore("pil2_mc", "c2", 8)};
    const Step book = restore("bbok_mc", "c3", 2);
    const Step owl = restore("eyebox2_mc", "h10", 27);
    const Step doorLocks =
        inside("finaldoor_mc",
               {restore("door1_mc", "h11", 2), restore("door2_mc", "h16", 2), restore("door3_mc", "h19", 2)});

    const Step wall{doorLocks,
                    restore("finaldoor_mc", "c19", 2),
                    restore("shall_mc", "c12", 2),
                    restore("gdraw_mc", "c21", 2),
                    restore("candles_mc", "h18", 2),
                    restore("ac_mc", "h17", 2),
                    restore("g1_mc", "h12", 2),
                    restore("g2_mc", "h13", 2),
                    restore("g3_mc", "h14", 2),
                    setVisible("hk_mc", "h15"),
                    restore("bir_mc", "c16", 2),
                    hideTaken({"sobj4_mc", "sobj1_mc"}),
                    restore("fishs_mc", "h8", 2),
                    owl,
                    setVisible("draws_mc.dd_mc", "h3"),
                    setVisible("draws_mc.rr_mc", "h6"),
                    restore("ocbox_mc", "c4", 2),
                    pillars,
                    book,
                    restore("fishtank_mc", "h1", 63),
                    restore("red1_mc", "h2", 2),
                    restore("bpo_mc", "h9", 2),
                    wallHotspots()};
    const Step turnHandle =
        when(both(all({"h11", "h16", "h19"}), notSet("c19")), {set("c19"), show("finaldoor_mc", 2)});

    return {
        {"s1", "", wall},
        {"s2", "s1", {pillar("pil1_mc", "c1"), pillar("pil2_mc", "c2"), pillars}},
        {"s3", "s1", {arm("bbok_mc", {set("c3"), show("bbok_mc", 2)}), book}},
        {"s4", "s1", owl},  // the number box, which stands beside it
        {"s5", "s1", restore("eyebox_mc", "h10", 2)},
        {"s6", "s1", hook()},
        {"s7", "s1", restore("fish_mc", "h8", 2)},
        {"s8", "s1", sideboard()},
        {"s11", "s1", {offer({"sobj1_mc"}), restore("gbox_mc", "c21", 2)}},  // the safe
        // The niche, once its cloth is down. There is no second way in, so the pine cone has to be taken now.
        {"s12", "s1", {holdPlayer(), set("c12"), offer({"sobj15_mc"}), arm("sobj15_mc", showBack())}},
        {"s13", "s1", restore("ac_mc", "h17", 3)},
        {"s14", "s1", {restore("piece1_mc", "h1", 2), offer({"sobj4_mc"})}},  // the fish tank
        {"s15", "s1"},                                                        // the cloth
        {"s16", "s1", restore("red_mc", "h2", 2)},
        {"s17", "s1", {arm("bird_mc", show("bird_mc", 2)), restore("bird_mc", "c16", 2)}},
        {"s18", "s1", beetleCase()},
        {"s19", "s1", {arm("finaldoor_mc.hand_mc", turnHandle), doorLocks}},
        {.label = "gameEnds", .entry = endRoom(), .backButton = "bck_btn"},

        // No play reaches these.
        {"s9", "s1"},
        {"s10", "s1"},
    };
}

}  // namespace rooms::level1
