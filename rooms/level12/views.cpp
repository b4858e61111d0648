#include "rooms/framework/late.h"
#include "rooms/level12/level12.h"

namespace rooms::level12 {

std::vector<View> views() {
    const Names bg1array{"",       "zoom3",  "zoom5",  "zoom6",  "zoom15", "zoom17", "zoom20",
                         "zoom32", "zoom42", "zoom43", "zoom47", "zoom51", "zoom50"};

    const Step fan = when("open8", runFan());
    const Step floatBalls{show("s1", 2), show("s2", 2), show("s3", 2), show("s4", 2)};
    // The shutter is seen to rise only once.
    const Step shutter = when("open1", when("open3", show("box", 5), {set("open3"), show("box", 2)}));

    return {
        {"bg1", "", {hotspots("hit", bg1array, 1, 12), fan}},

        // Under the loft, and on it
        {"zoom3", "bg1", offer({"thing1", "thing7", "thing8"})},              // the bench
        {"zoom5", "bg1"},                                                     // the lamp shy
        {"zoom6", "bg1", {zoomLink("zss1", "zoom9", notSet("open8")), fan}},  // the wind machine
        {"zoom9", "zoom6", {floatBalls, set("cl1")}},                         // its peep show
        {"zoom43", "bg1", {zoomLink("zss3", "zoom44", "pv2"), restore("box1", "pv2", 2)}},  // the trunk
        {"zoom44", "zoom43"},                                                               // sollu2

        // The wagon
        {"zoom15", "bg1", restore("puz", "open10", 2)},                       // the organ and sollu3
        {"zoom17", "bg1"},                                                    // the locker
        {"zoom32", "bg1", {zoomLink("zss2", "zoom40", "open1"), shutter}},    // the puppet theatre
        {"zoom40", "zoom32", setVisible("blind", notSet(examined(Poster)))},  // sollu1

        // The ring
        {"zoom20", "bg1"},  // the strongman
        {"zoom42", "bg1"},  // the balloon
        {"zoom47", "bg1"},  // the duck stall and the high striker
        {"zoom51", "bg1", {zoomLink("zss4", "zoom52", "open20"), offer({"thing16"})}},  // cannon and crate
        {"zoom52", "zoom51"},                                                           // the cannon's breech
        {"zoom50", "bg1"},                                                              // the lion's gate
    };
}

}  // namespace rooms::level12
