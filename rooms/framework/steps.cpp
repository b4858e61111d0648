/*
 * Makes the steps that a plan's tables are written in. The functions pack their arguments into
 * closures, and paths, flags and conditions are looked up when the step runs. Paths start from the
 * clip passed in, so inside(), onIcon() and onRoom() work by handing their step another clip. Late
 * steps wait on the room's clip rather than on their own, so that leaving a view does not drop
 * them.
 */
#include "rooms/framework/steps.h"

#include "rooms/framework/room.h"

namespace rooms {
namespace {

Step forEach(Names paths, std::function<void(Room&, Clip&)> act) {
    return [paths = std::move(paths), act = std::move(act)](Room& room, Clip& clip) {
        for (const std::string& path : paths) act(room, clip.child(path));
    };
}

}  // namespace

Step set(std::string flag) {
    return [=](Room& room, Clip&) { room.set(flag); };
}

Step clear(std::string flag) {
    return [=](Room& room, Clip&) { room.set(flag, false); };
}

Step when(Condition condition, Step then, Step otherwise) {
    return [=](Room& room, Clip& clip) { (condition(room) ? then : otherwise)(room, clip); };
}

Step inside(std::string path, Step step) {
    return [=](Room& room, Clip& clip) { step(room, clip.child(path)); };
}

Step after(Ms delay, Step step) {
    return [=](Room& room, Clip& clip) {
        // Holding the clip keeps the object alive through the wait. The step runs even if the clip
        // has been removed by then, so it must cope with that or ask removed().
        room.clip().after(delay, [&room, step, held = clip.shared_from_this()] { step(room, *held); });
    };
}

Step afterOn(std::string path, Ms delay, Step ifShown, Step ifGone) {
    return inside(std::move(path), [=](Room& room, Clip& clip) {
        // The place is noted now, while the clip still stands in the room. If it is gone when the
        // delay ends, `ifGone` runs on the room's clip, so its paths start there and not at
        // `path`.
        room.clip().after(
            delay, [&room, ifShown, ifGone, held = clip.shared_from_this(), place = room.placeOf(clip)] {
                if (!held->removed()) return ifShown(room, *held);
                room.runLate(*held, place, [&] { ifGone(room, room.clip()); });
            });
    });
}

Step show(int frame) {
    return show("", frame);
}

Step show(std::string path, int frame) {
    return [=](Room&, Clip& clip) { clip.child(path).show(frame); };
}

Step play(std::string path, int from) {
    return [=](Room&, Clip& clip) { clip.child(path).play(from); };
}

Step setVisible(std::string path, Condition visible) {
    // Asked once as the step runs: a flag that changes later has no effect on the clip until the
    // step runs again.
    return [=](Room& room, Clip& clip) { clip.child(path).setVisible(visible(room)); };
}

Step hide(std::string path) {
    return setVisible(std::move(path), never());
}

Step restore(std::string path, States states) {
    // The room keeps the states after the step has run, so they are shared rather than copied each
    // time.
    return inside(std::move(path), [states = std::make_shared<const States>(std::move(states))](
                                       Room& room, Clip& clip) { room.restore(clip, states); });
}

Step restore(std::string path, Condition reached, int frame) {
    return restore(std::move(path), {{std::move(reached), frame}});
}

Step showMarks(std::string path, Names marks, Names flags) {
    return inside(std::move(path), [=](Room& room, Clip& clip) {
        // Mark i goes with flag i, so there must be at least as many flags as marks, or at()
        // throws.
        for (std::size_t i = 0; i < marks.size(); ++i)
            clip.child(marks[i]).setAlpha(room.is(flags.at(i)) ? 1 : 0);
    });
}

Step showSolved(std::string lock, std::string prefix) {
    return [=](Room&, Clip& clip) {
        int dial = 0;
        for (const int state : clip.pack()->data(lock)) clip.child(prefix, ++dial).show(state);
    };
}

Step arm(std::string path, Step step, Event event) {
    return [=](Room& room, Clip& clip) {
        // The step runs on the clip from which `path` starts, not on the one pressed. That is why
        // show(2) in opener() turns the whole clip to frame 2.
        clip.child(path).arm(event, path + "fun", [&room, &clip, step](auto&) { step(room, clip); });
    };
}

Step disarm(std::string path) {
    return [=](Room&, Clip& clip) { clip.child(path).disarm(); };
}

Step opener(std::string path, Event event) {
    return arm(std::move(path), show(2), event);
}

Step link(std::string path, std::string view, Event event) {
    // Room::goTo() would enter the shown view anew, so a press that leads to where the player
    // already is does nothing.
    return arm(std::move(path), when([view](Room& room) { return room.view() != view; }, goTo(view)), event);
}

Step hotspots(std::string_view prefix, const Names& table, int first, int last) {
    std::vector<Step> links;
    // The number is itself the index into `table`: 1 to 3 read the entries 1 to 3, and entry 0
    // goes unused.
    for (int number = first; number <= last; ++number)
        links.push_back(link(numbered(prefix, number), table.at(number)));
    return Step(std::move(links));
}

Step offer(Names paths) {
    return forEach(std::move(paths), [](Room& room, Clip& pickup) { room.objects().offer(pickup); });
}

Step offerPieces(int object, Names paths) {
    return forEach(std::move(paths),
                   [object](Room& room, Clip& piece) { room.objects().offerPiece(object, piece); });
}

Step hideTaken(Names paths) {
    return forEach(std::move(paths), [](Room& room, Clip& pickup) { room.objects().hideIfTaken(pickup); });
}

Step targets(Names paths) {
    return forEach(std::move(paths), [](Room& room, Clip& target) { room.objects().armTarget(target); });
}

Step freeObject(int object) {
    return [=](Room& room, Clip&) { room.bar().free(object); };
}

Step lowerCount(int object) {
    return [=](Room& room, Clip&) { room.objects().lowerCount(object); };
}

Step onIcon(int object, Step step) {
    return [=](Room& room, Clip&) { step(room, room.bar().icon(object)); };
}

Step goTo(std::string view) {
    return [=](Room& room, Clip&) { room.goTo(view); };
}

Step raiseCover(std::string cover) {
    return [=](Room& room, Clip&) { room.holdCover(cover, true); };
}

Step lowerCover(std::string cover) {
    return [=](Room& room, Clip&) { room.holdCover(cover, false); };
}

Step raiseCoverFor(Ms run, std::string cover) {
    // Lowers the cover only if the clip has gone by the end of the run. While it still stands, the
    // cover is left for another step to lower.
    return {raiseCover(cover), after(run, [cover](Room& room, Clip& clip) {
                if (clip.removed()) room.holdCover(cover, false);
            })};
}

Step advert() {
    return [](Room& room, Clip&) { room.shell().interAdFun(); };
}

Step hideOptions() {
    return [](Room& room, Clip&) { room.shell().hideOptions(); };
}

Step endRoom() {
    return [](Room& room, Clip&) { room.end(); };
}

Step onRoom(Step step) {
    return [=](Room& room, Clip&) { step(room, room.clip()); };
}

Condition showsFrame(std::string path, int frame) {
    return [=](Room& room) {
        // Uses find() so that the condition is merely false when the clip is absent. The path
        // starts from the room.
        const Clip* clip = room.clip().find(path);
        return clip && clip->frame() == frame;
    };
}

Step advance(std::string path) {
    return inside(std::move(path), [](Room&, Clip& clip) { clip.show(clip.frame() + 1); });
}

Step button(std::string path, Step step) {
    return arm(std::move(path), std::move(step), Event::Click);
}

Step linkUntil(std::string path, std::string view, Condition open) {
    // Decided as the step runs, not at the press: a link armed before `open` held stays armed
    // until the step runs again.
    return when(std::move(open), hide(path), link(path, std::move(view)));
}

Step hideBack() {
    // Reaches the form's button alone, and lasts until onFrame() sets the buttons for the next
    // view.
    return [](Room& room, Clip&) { room.clip().child(room.form().backButton).setVisible(false); };
}

Step showBack() {
    return [](Room& room, Clip&) { room.clip().child(room.form().backButton).setVisible(true); };
}

Step walkthrough() {
    return [](Room& room, Clip&) { room.shell().walkFun(); };
}

}  // namespace rooms
