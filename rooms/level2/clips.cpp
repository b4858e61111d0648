#include "rooms/framework/early.h"
#include "rooms/framework/patterns.h"
#include "rooms/framework/room.h"
#include "rooms/level2/level2.h"

namespace rooms::level2 {
namespace {

Step showPiecesLeft(std::string words) {
    return [words = std::move(words)](Room& room, Clip& drawer) {
        const int piecesCnt = PaperCount - room.objects().count(Papers);
        Clip& label = drawer.child("pieces_txt");
        label.setText(std::to_string(piecesCnt) + words);
        label.setVisible(piecesCnt > 0);
    };
}

Frames paperDrawer() {
    const Names papers = family("pap", 1, PaperCount);
    const Step papfun{showPiecesLeft(" Pieces Left"),
                      onIcon(Papers, showMarks("", family("s", 1, PaperCount), family("p", 1, PaperCount)))};
    std::vector<Step> open{offer(papers + Names{"object5", "object11"}), showPiecesLeft("Pieces Left")};
    for (const std::string& paper : papers) open.push_back(arm(paper, papfun));
    return onFrame(2, Step(std::move(open)));
}

/// A child of frame 1 that sets a flag and shows frame 2.
Step openerOf(std::string child, std::string flag) {
    return arm(std::move(child), {set(std::move(flag)), show(2)});
}

Frames pillow() {
    // The room may have sent the pillow to frame 2, where it has nothing to lift.
    return pickupHolder(
        {.shut = after(30ms, when(notSet("ph7"), openerOf("hit_mv", "ph7"))), .offers = {"object8"}});
}

Frames matchbox() {
    const Step strike = arm("m_hit", animate({.last = 4, .sets = "ph9"}));
    return pickupHolder({.shut = after(10ms, strike), .openFrame = 4, .offers = {"object16"}});
}

}  // namespace

ClipKinds clips() {
    return {
        // The locked drawers of the nightstand, the desk and the sideboard, and the tin safe.
        {"vcxnvxmvcvcopy2_1708", pickupHolder({.offers = {"object7"}})},
        {"netDrawer", pickupHolder({.offers = {"object3"}})},
        {"vcxnvxmvcv_1698", pickupHolder({.offers = {"object10"}})},
        {"errhrehrehcopy2_1060", pickupHolder({.offers = {"object15"}})},

        // The pillow, the bureau, the umbrella stand, the fish tank and the sewing chest.
        {"xcvx_mvcv_1895", pillow()},
        {"xvmcnvmxcvxcv_1742", paperDrawer()},
        {"vxmcvnxvc_2152", onFrame(1, after(30ms, offer({"object9"})))},
        {"hvzvcvncv_1922",
         onFrame(5, {targets({"net_hit"}), when("ph18", show(7))}) + onFrame(7, offer({"object6"}))},
        {"vxcvnxxcv_1954", onFrame(3, {offer({"object2"}), when("n2", show(2))})},

        // The locker over the door, from below and from near.
        {"hvcxvnv_1957", displayCopy({.openFrame = 4, .shows = {"object14"}})},
        {"hvcxvnvcopy2_2158", pickupHolder({.offers = {"object14"}})},

        // The item panels: textbook, matchbox, hook, toy chest, candle, diary and jigsaw board.
        {"bcxbvxbncopy3_2093", pickupHolder({.shut = openerOf("book1", "ph4"), .offers = {"object4"}})},
        {"vhcvxbvxvccopy_2096", matchbox()},
        {"zxvczxvcxvmcvcopy2_2100",
         pickupHolder({.shut = after(10ms, targets({"hit_mc"})), .offers = {"object18"}})},
        {"Symbol18copy_2103", onFrame(1, after(10ms, offer({"object17"})))},
        {"xcbcvncvcvccopy_2105",
         pickupHolder({.shut = after(10ms, targets({"hit_pc"})), .openFrame = 4, .offers = {"object13"}})},
        {"uocopy4_2108",
         pickupHolder({.shut = after(10ms, openerOf("bk_hit", "ph13")), .offers = {"object12"}})},
        {"vnxcvxvcvcopy2_2113", onFrame(1, after(10ms, targets({"pan7"})))},
    };
}

}  // namespace rooms::level2
