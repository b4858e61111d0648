#include "rooms/framework/late.h"
#include "rooms/framework/room.h"
#include "rooms/level9/level9.h"

namespace rooms::level9 {
namespace {

/// This cover leaves the bar free.
const std::string RoomCover = "panel_stop_mc";

Frames lamp(std::string flag) {
    // As the light of the last lamp comes up, the workshop opens up as it would on entering it. The fade ends
    // with its view, and a later entry sees to the rest.
    const Step brighten = [](Room& room, Clip&) {
        Clip& darkness = room.clip().child("black");
        darkness.tween(500ms, {.alpha = darkness.alpha() - 0.2}, [&room] { darkRoom()(room, room.clip()); });
    };
    return flagSwitch({.button = "zs7", .sets = std::move(flag), .then = brighten});
}

States cogsFitted() {
    return {{"use11", 2}, {"use12", 3}, {"use13", 4}, {"use14", 5}};
}

Frames towerMovement() {
    Frames frames = targetClip("hitstobj11", cogsFitted());
    for (int frame = 2; frame <= 4; ++frame)
        frames = frames + onFrame(frame, {targets({"hitstobj11"}), set(numbered("use", frame + 9))});
    return frames + flagFrame(5, "use14");
}

/// A lock's delayed move may have taken the room out of the store, and its exits with it.
Step showStoreExits(bool shown) {
    return [shown](Room& room, Clip&) {
        for (const char* name : {"next2", "zss1", "zss2"}) {
            if (Clip* exit = room.clip().find(name)) exit->setVisible(shown);
        }
    };
}

Step offerSafeContents() {
    return offer({"thing11", "thing12", "thing8", "thing13"});
}

Frames safe() {
    return targetClip("hitstobj17", {{"use17", 5}}) +
           onFrame(2, {showStoreExits(false), button("zs25", show(3))}) +
           onFrame(3, {raiseCover(RoomCover), after(300ms, show(4))}) +
           onFrame(4, after(300ms, {showStoreExits(true), lowerCover(RoomCover), show(5)})) +
           onFrame(5, {zoomLink("zss3", "zoom17"), offerSafeContents()});
}

/// Both pictures of the door take the key, and open on frame 3.
Frames door() {
    return targetClip("hitstobj16", {{"use16", 2}}) + flagSwitch({.button = "zs5", .sets = "open6"});
}

Frames bellChest() {
    return onFrame(1, {restore("puz.w1", "open11", 2), restore("puz.w2", "open12", 2),
                       restore("puz.w3", "open13", 2)}) +
           selfRestoring({{"open14", 5}}) + onFrame(5, offer({"thing3"}));
}

}  // namespace

ClipKinds clips() {
    return {
        {"Symbol4copy7_2606", lamp("open7")},
        {"re6r4fy_2608", lamp("open8")},
        {"dyftr_2609", lamp("open9")},
        {"df7uytuj_2610", lamp("open10")},

        // The cuckoo clock and the penny machine.
        {"Symbol13copy5_2623", targetClip("hitstobj5", {{"use5", 2}}) +
                                   flagSwitch({.button = "zs4", .sets = "open5"}) +
                                   onFrame(3, offer({"thing4"}))},
        {"Symbol1copy28_2594",
         targetClip("hitstobj6", {{"use6", 3}}) + steppedRun(2, 3, 300ms) + onFrame(3, offer({"thing1"}))},

        // The blue cupboard, the oak cabinet and the green cupboard.
        {"Symbol1copy32_2599", onFrame(2, offerPieces(Cogs, family("thing", 12, 15)))},
        {"Symbol1copy5_2709", pickupHolder({.offers = {"thing5"}})},
        {"Symbol1copy29_2590", pickupHolder({.offers = {"thing7"}})},

        // The tower movement, the strongbox and the letter clock, each with its picture on the wall.
        {"Symbol7copy10_2749", towerMovement()},
        {"Symbol7copy7_2616", selfRestoring(cogsFitted())},
        {"Symbol15copy3_2740", selfRestoring({{"open16", 2}}) + pickupHolder({.offers = {"thing9"}})},
        {"Symbol10copy7_2621", selfRestoring({{"open16", 2}}) + displayCopy({.shows = {"thing9"}})},
        {"Symbol4copy8_2742",
         targetClip("hitstobj7") + onFrame(1, showLetterClock()) + onFrame(3, offer({"thing2"}))},
        {"Symbol4copy6_2631",
         onFrame(1, showLetterClock()) + displayCopy({.openFrame = 3, .shows = {"thing2"}})},

        // The store: the safe, its close-up and the bell chest.
        {"Symbol6copy8_2713", safe()},
        {"rt7ut6yu_2733", selfRestoring({{"use17", 5}}) + onFrame(5, offerSafeContents())},
        {"Symbol27copy4_2722", bellChest()},

        // The door in its close-up, and on the wall, where the level ends.
        {"d6yfrt_2752", door() + onFrame(3, {raiseCover(RoomCover), after(300ms, goTo("bg1"))})},
        {"Symbol12copy5_2639", door() +
                                   onFrame(3, {onRoom(hide("next1")), raiseCover(), after(1000ms, show(4))}) +
                                   onFrame(4, endRoom())},

        // The item panels.
        {"zrswxcopy_2702", examinedContent({.opener = "zs3", .object = Envelope})},
        {"zrswx_2700", examinedContent({.opener = "zs2", .object = Watch})},
        {"Symbol14copy2_2696",
         examinedContent({.opener = "zs1", .object = LeatherCase, .offers = {"thing10"}})},
    };
}

}  // namespace rooms::level9
