#include "rooms/framework/patterns.h"
#include "rooms/level8/level8.h"

namespace rooms::level8 {
namespace {

constexpr Ms Beat = 100ms;

Step offers(Object object) {
    return offer({numbered("stobj", object)});
}

/// A frame that sets a flag and offers an object.
Frames reward(int frame, std::string flag, Object object) {
    return onFrame(frame, {set(std::move(flag)), offers(object)});
}

/// A frame with a picture of an object, which is gone once that has been taken.
Frames pictures(int frame, std::string picture, Object object) {
    return onFrame(frame, when(numbered("temp", object), hide(std::move(picture))));
}

/// A stepped run in a view. If the view is left on the way, the flag of its last frame is set all the same.
Frames runTo(int first, int last, const Step& result) {
    Frames frames;
    for (int frame = first; frame < last; ++frame)
        frames = std::move(frames) + onFrame(frame, afterOn("", Beat, show(frame + 1), result));
    return frames;
}

Frames openHeater() {
    return onFrame(2, when("d33", hide("wir_hit"), arm("wir_hit", {hide("wir_hit"), show("heat1_mc", 11)})));
}

/// After the red lead: the blue lead, the fuse, the water coming to the boil, the tap, and the glass door.
Frames heaterWorks() {
    return onFrame(11, {set("d33"), arm("wir2_hit4", show(3))}) +
           onFrame(3, {set("d38"), targets({"wir2_hit"})}) + runTo(4, 9, set("d32")) +
           onFrame(9, {set("d32"), showBack(), arm("wir3_hit", show(12))}) +
           onFrame(12, {set("d39"), arm("wir3_hit5", show(10))}) + reward(10, "d36", Cup);
}

Frames door() {
    const Step leave{set("d37"), after(Beat, goTo("z29"))};
    return runTo(2, 4, leave) + onFrame(4, leave);
}

/// The salts go into the hot water, and stirring grows the crystal.
Frames cup() {
    return onFrame(1, targets({"cup_hit"})) + onFrame(2, {set("d34"), arm("cup_hit1", show(3))}) +
           steppedRun(3, 5, Beat) + reward(5, "d35", ShootingStar);
}

}  // namespace

ClipKinds clips() {
    return {
        // The door wall. Each thing is followed by its copy on the wall.
        {"rt4_3068", reward(2, "d15", Scissors)},  // the sewing basket
        {"rt4copy2_2779", pictures(2, "stobj1", Scissors)},
        {"iui87_3072", reward(2, "d7", Saturn)},  // the nesting doll
        {"dfh_2767", pictures(4, "sat_mc", Saturn)},
        {"fwet_3131", onFrame(1, offers(CrystalSalts))},  // the upper shelf
        {"geyfsd_2766", pictures(1, "stobj17", CrystalSalts)},
        {"geyfsdcopy2_3176", pictures(1, "sat_mc", CrystalSalts)},
        {"hjkjkbn_3103", onFrame(1, offers(DiaryKey))},  // the coat pegs
        {"dgfvb_2764", pictures(1, "key_mc", DiaryKey)},
        {"y7789_3134", onFrame(1, offers(RocketCabin))},  // the crate of bricks
        {"y7789copy_2774", pictures(1, "stobj19", RocketCabin)},
        {"oui_3105", onFrame(1, offers(LaunchPad))},  // the bench
        {"ouicopy_2782", pictures(1, "stobj21", LaunchPad)},
        {"uoi78_2758", runTo(2, 3, set("d19")) + flagFrame(3, "d19")},  // the shutters

        // The water heater. On the wall its hotspot covers it whole, so there it is only a picture.
        {"cvdz_3168", openHeater()},
        {"dfgrtycopy_3169", heaterWorks()},
        {"cvdzcopy2_2815", Frames{}},
        {"dfgrtycopy2_2816", pictures(10, "stobj16", Cup)},

        // The door, and the open door of the last view.
        {"yinbm_3147", door()},
        {"dr7t5uy_3180", onFrame(4, endRoom())},

        // The desk wall.
        {"tret_3096", onFrame(1, opener("dogframe_hit")) + reward(2, "d1", BiscuitTin)},  // the dog
        {"_9iyuiyu_2989", pictures(2, "sobj6_mc", BiscuitTin)},
        {"vxcx_3142", runTo(2, 3, set("d31")) + reward(3, "d31", Hammer)},  // the toy chest
        {"dfet_3018", pictures(3, "stobj24", Hammer)},
        {"tryrty_2965", onFrame(1, offers(Duster))},                  // the jug
        {"ty5_2969", runTo(2, 3, set("d17")) + flagFrame(3, "d17")},  // the dusty chart
        {"gsdy_3112", flagFrame(2, "d4")},                            // the lamp

        // The orrery and its three planets.
        {"ry457_3091", onFrame(3, offers(EightPointStar))},
        {"y457copy4_3016", pictures(1, "stobj5", EightPointStar)},
        {"Symbol50copy_3009", flagFrame(2, "d23")},
        {"vcz_3011", flagFrame(2, "d24")},
        {"zx_3012", flagFrame(2, "d25")},

        // The star board and its five stars.
        {"rty5_2971", onFrame(2, offers(DoorKey))},
        {"Symbol54copy5_2972", flagFrame(2, "d26")},
        {"Symbol55_2973", flagFrame(3, "d27")},
        {"Symbol57_2975", flagFrame(4, "d28")},
        {"Symbol59_2977", flagFrame(5, "d29")},
        {"Symbol60copy_2979", flagFrame(6, "d30")},

        // The bed wall.
        {"o080_3047", runTo(2, 3, set("d16"))},          // the pillow
        {"TRTcopy_3049", reward(1, "d16", Jupiter)},     // its stuffing
        {"io78_3060", onFrame(1, offers(Screwdriver))},  // the workbench
        {"io78copy_3086", onFrame(2, offers(Earth))},    // the globe's case
        {"gfggh_3061", pictures(2, "world_mc", Earth)},
        {"uif_3123", onFrame(3, offers(Fuse))},  // the satchel
        {"uifcopy_3051", pictures(3, "stobj14", Fuse)},
        {"jghjg_3109", reward(2, "d2", Observatory)},  // the wardrobe's drawer
        {"iy9789_3033", pictures(2, "ho_mc", Observatory)},
        {"jghjgcopy3_3144", reward(2, "d3", PiggyBank)},  // the wardrobe's doors
        {"uo9_3038", pictures(2, "fish_mc", PiggyBank)},
        {"hjk78copy2_3135",
         onFrame(1, opener("mat1_hit")) + runTo(2, 4, set("d14")) + reward(4, "d14", NoseCone)},  // the mat
        {"hjk78copy_2791", pictures(4, "piece", NoseCone)},

        // The item panels: the diary, the tin, the piggy bank, the cup, the observatory and the launch pad.
        {"gdfgs_2801",
         onFrame(1, targets({"book1_hit"})) + steppedRun(2, 3, 200ms) + reward(3, "d8", FivePointStar)},
        {"sobj6copy_2931", onFrame(1, opener("book2_hit")) + reward(2, "d10", WindowHandle)},
        {"sdx_2935",
         onFrame(1, targets({"bg_hit"})) + steppedRun(2, 5, Beat) + reward(5, "d13", FourPointStar)},
        {"xcvfdcopy_2940", cup()},
        {"vcfd_2951", onFrame(1, opener("ho1_mc")) + reward(2, "d22", SixPointStar)},
        {"Symbol44copy_2955", onFrame(1, targets({"rohit1"})) +
                                  onFrame(2, {set("d20"), targets({"rohit2"})}) + reward(3, "d21", Rocket)},
    };
}

}  // namespace rooms::level8
