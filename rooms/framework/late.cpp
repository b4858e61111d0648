/*
 * Builds steps and conditions that keep their state in an object's icon rather than in flags: the
 * frame of its inner clip tells how far it has been examined, and its visibility whether it is on
 * loan.
 */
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

Condition lent(int object) {
    // A hidden icon alone is not enough, since free hides the icon of an object that is gone.
    return [object](Room& room) { return room.bar().holds(object) && !room.bar().icon(object).visible(); };
}

Step zoomLink(std::string path, std::string view, Condition done) {
    return {link(path, std::move(view), Event::Click), setVisible(path, notSet(std::move(done)))};
}

Frames examinedContent(const PanelContent& content) {
    return onFrame(1, opener(content.opener, Event::Click)) +
           onFrame(2, {markExamined(content.object), content.sets.empty() ? Step{} : set(content.sets),
                       offer(content.offers)});
}

}  // namespace rooms
