#include "rooms/framework/patterns.h"
#include "rooms/level5/level5.h"

namespace rooms::level5 {

ClipKinds clips() {
    return {
        // The drawers of the dressing table and of the towel chest, and the cupboard's left door.
        {"bnmbnmbcopy_457", pickupHolder({.offers = {"object2"}})},
        {"xcmvnxmccopy5_419", pickupHolder({.offers = {"object9"}})},
        {"bmbmnbm_455", pickupHolder({.offers = {"object3"}})},
        {"xcmvnxmccopy6_426", pickupHolder({.offers = {"object10"}})},
        {"bmbmnbmcopy_460", pickupHolder({.offers = {"object8"}})},

        // The tissue box, the wash basin, the cot and the glass cabinet's door.
        {"nbvnvn_387", onFrame(3, {link("hit_t", "s15"), hideTaken({"object6"})})},
        {"nmxcvnxcv_412",
         onFrame(2, {targets({"hit"}), when("ph5", show(5))}) + onFrame(5, offer({"object11"}))},
        {"vxcvxnmvncv_474", onFrame(2, targets({"dust_mc"}))},
        {"xvxcmnvv_407", onFrame(4, link("open_hit", "s9"))},

        // The tub from afar and from near.
        {"xcvnxmvc_448", displayCopy({.openFrame = 5, .shows = {"object5"}})},
        {"xcvnxmvccopy2_555", onFrame(5, {link("hit_mc", "s20"), hideTaken({"object5"})})},

        // The hatch's slide, and the lid behind it.
        {"gfhjcopy4_436", onFrame(3, {targets({"top_mc.hit"}), restore("top_mc", "ph17", 4)})},
        {"xvxcvnxcvcopy3_443", onFrame(4, link("hit_k", "s14"))},
    };
}

}  // namespace rooms::level5
