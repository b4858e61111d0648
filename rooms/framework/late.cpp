#include "rooms/framework/late.h"

#include "rooms/framework/room.h"

namespace rooms {

Step markExamined(int object, int frame) {
    return onIcon(object, show(numbered("obj", object), frame));
}

Condition examined(int object, int frame) {
    return [=](Room& room) { return room.bar().icon(object).child("obj", object).frame() >= frame; };
}

Step lend(int object) {
    return onIcon(object, hide(""));
}

Step giveBack(int object) {
    return onIcon(object, setVisible("", [object](Room& room) { return room.bar().holds(object); }));
}

Step zoomLink(std::string path, std::string view, Condition done) {
    return {link(path, std::move(view), Event::Click), setVisible(path, notSet(std::move(done)))};
}

Step button(std::string path, Step step) {
    return arm(std::move(path), std::move(step), Event::Click);
}

Step advance(std::string path) {
    return inside(std::move(path), [](Room&, Clip& clip) { clip.show(clip.frame() + 1); });
}

Step onRoom(Step step) {
    return [=](Room& room, Clip&) { step(room, room.clip()); };
}

Condition showsFrame(std::string path, int frame) {
    return [=](Room& room) {
        const Clip* clip = room.clip().find(path);
        return clip && clip->frame() == frame;
    };
}

Frames selfRestoring(States states) {
    return onFrame(1, restore("", std::move(states)));
}

Frames targetClip(std::string target, States states) {
    return onFrame(1, targets({std::move(target)})) + selfRestoring(std::move(states));
}

Frames flagSwitch(const FlagSwitch& row) {
    const Step switched = show(row.frame + 1);
    return onFrame(row.frame, {button(row.button, {set(row.sets), row.then, switched}),
                               row.restores ? when(row.sets, switched) : Step{}});
}

Frames animationHook(int last, Step then) {
    return onFrame(last, {[](Room&, Clip& clip) { clip.stop(); }, std::move(then)});
}

Frames examinedContent(const PanelContent& content) {
    return onFrame(1, opener(content.opener, Event::Click)) +
           onFrame(2, {markExamined(content.object), content.sets.empty() ? Step{} : set(content.sets),
                       offer(content.offers)});
}

}  // namespace rooms
