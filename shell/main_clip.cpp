/*
 * Runs the outer screens as frames of one root clip. Arriving on any frame but the pass-through
 * one stops the clip, ends what is left of a level and wires the new screen's buttons. Choosing a
 * level stores its number in `lev_`, from which the level screen fetches a pack, builds the room
 * and puts it into `cont_mc`. The room then calls back through RoomHost for its timer, its score,
 * its advertisements and its way out. The visibility of `stopPanel` doubles as the mark that the
 * options panel is open.
 */
#include "shell/main_clip.h"

#include "shell/level_package.h"
#include "shell/level_strip.h"
#include "shell/preloader.h"
#include "shell/random_number.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Clip;
using stage::Event;

// The values are the frame numbers that onFrame receives, so their order must follow the frames of
// the shell's pack.
enum Screen { Preloader = 1, PassThrough, Title, LevelSelect, Level, LevelComplete, GameEnd };

// Both poses share x = 560, so the panel slides straight up and down.
constexpr stage::Pose OptionsOpen{.x = 560, .y = 328};
constexpr stage::Pose OptionsAway{.x = 560, .y = -540.15};
constexpr stage::Point DialogShown{647, 381};
constexpr stage::Point DialogAway{647, 1500};

}  // namespace

Main& Main::start(stage::Stage& stage, const Services& services, const Settings& settings,
                  const RoomClasses& rooms) {
    const stage::ClassTable classes{
        {"Main", [&](Clip& clip) { return std::make_unique<Main>(clip, services, settings, rooms); }}};
    Main* main = stage.root().add(stage.build(services.packs.pack("shell"), classes)).as<Main>();
    // A pack whose root is not linked to "Main" gives no Main here, and is refused as another
    // pack's art.
    if (!main) throw stage::PackError("bad pack: it is not the shell's");
    return *main;
}

// `progress_` is built from `services_`, not from the moved parameter, so `services_` must stay
// declared ahead of it in the class.
Main::Main(Clip& clip, Services services, Settings settings, const RoomClasses& rooms)
    : clip_(clip),
      services_(std::move(services)),
      settings_(std::move(settings)),
      progress_(clip, services_.record) {
    ownClasses_["PreloaderClass"] = [this](Clip& preloader) {
        return std::make_unique<PreloaderClass>(
            preloader, [this] { return services_.packs.loaded("shell"); },
            // Set to play ahead of time, so that the title's pictures can be ready when it comes.
            [this](stage::Ms delay) { clip_.playAfter(delay, PassThrough); });
    };
    for (const auto& [name, build] : rooms) {
        // A pack's class table builds from a clip alone, while a room also needs its host. The
        // wrapper supplies this object as that host, and keeps its own copy of the builder.
        roomClasses_[name] = [this, build = build](Clip& room) { return build(room, *this); };
    }
}

void Main::onBuilt() {
    services_.ads.showBanner(settings_.bannerUnit);
}

// The screens

void Main::onFrame(int frame) {
    // Here the clip is left playing, and so runs on to the title by itself.
    if (frame == PassThrough) return;
    clip_.stop();
    // Whichever way a level is left, by the panel, by the room or by finishing, the clip lands on
    // another frame. Ending the level here covers them all.
    endLevel();
    switch (frame) {
        case Title: return showTitle();
        case LevelSelect: return showLevelSelect();
        case Level: return showLevel();
        case LevelComplete: return showLevelComplete();
        case GameEnd: return showGameEnd();
        default: return;
    }
}

void Main::wire(std::string_view button, Event event, stage::Action action) {
    clip_.child(button).arm(event, button, [action = std::move(action)](auto&) { action(); });
}

void Main::wireLink(std::string_view button, const std::string& address) {
    wire(button, Event::Click, [this, address] { services_.openLink(address); });
}

void Main::showTitle() {
    wire("play_btn", Event::Press, [this] { clip_.show("levelpage"); });
    wireLink("Rate_mc", settings_.gamePage);
    restartTune();
    tuneFollowsFocus_ = true;
}

void Main::showLevelSelect() {
    wireLink("more_btn", settings_.makerPage);
    // `lev_` keeps the level played last, and the strip opens on its page: the initial 13 gives
    // page (13 - 1) / 2 = 6, counted from 0.
    setUpLevelStrip(clip_, lev_, progress_.selectCnt(), [this](int level) {
        lev_ = level;
        clip_.show("addlevel");
    });
}

void Main::showLevel() {
    clip_.child("cont_mc").after(10ms, [this] { startFunc(); });
    coverOptions(false);
    wire("options", Event::Click, [this] { optionsFunc(); });
}

void Main::showLevelComplete() {
    // If no video is ready, this visit goes without one and merely has one cached for a later
    // request.
    requestAd(AdClient::Kind::Video, settings_.videoUnit);
    clip_.child("levelscore_txt").setText(std::to_string(progress_.slot(lev_).gameScore));
    wire("nextbtnn", Event::Press, [this] { clip_.show("levelpage"); });
    wireLink("Rate_mc", settings_.gamePage);
    wireLink("more_btn", settings_.makerPage);
}

void Main::showGameEnd() {
    requestAd(AdClient::Kind::Video, settings_.videoUnit);
    clip_.child("totaltime_mc").setText(minutesAndSeconds(progress_.overallTime()));
    clip_.child("totalscore_mc").setText(std::to_string(progress_.overallScore()));
    wire("Again_btn", Event::Press, [this] {
        // Puts the recorded scores and times back into the slots before play starts over. The
        // record itself is left as it is.
        progress_.final_refresh();
        clip_.show("playPage");
    });
    tuneFollowsFocus_ = false;
    wireLink("Rate_mc", settings_.gamePage);
    wireLink("more_btn", settings_.makerPage);
}

// The level

void Main::startFunc() {
    // Levels below `FirstPackage` ship with the game, and the rest are downloaded. Either way
    // placeRoom receives a function instead of a pack, so that a failed fetch or a wrong digest is
    // thrown inside its `try`.
    if (lev_ < FirstPackage) {
        return services_.packs.fetch("level" + std::to_string(lev_), [this](const Packs::Result& fetched) {
            placeRoom([&] {
                if (!fetched.pack) throw stage::PackError(fetched.error);
                return fetched.pack;
            });
        });
    }
    // A number past the last level has no package to fetch, so the indicator goes to rest at once.
    if (lev_ > LevelCount) return restLoader();
    services_.downloader.fetch(packageAddress(settings_, lev_), [this](const Downloader::Result& download) {
        placeRoom([&] { return openPackage(services_.packages, settings_, lev_, download); });
    });
}

/// If the room cannot be had, the loading indicator stays and the player leaves by the options panel.
void Main::placeRoom(const std::function<stage::PackPtr()>& pack) {
    try {
        const stage::ClipPtr room = clip_.stage().build(pack(), roomClasses_);
        // A clip without a class name has no behaviour linked to it, so it could be shown but not
        // played.
        if (room->className().empty()) throw stage::PackError("bad pack: it holds no room");
        // The indicator goes after the build has succeeded, because the failure path below still
        // needs it.
        clip_.child("loader_mc").remove();
        // This pointer does not own the room. `cont_mc` holds it, and endLevel clears the pointer
        // when the level is left.
        bgClip_ = room.get();
        clip_.child("cont_mc").add(room);
    } catch (const std::runtime_error& error) {
        services_.trace("level " + std::to_string(lev_) + ": " + error.what());
        restLoader();
    }
}

/// Nothing more is coming, so the indicator stays but rests, on its last frame: an animation that plays to
/// nobody's end costs a phone its battery.
void Main::restLoader() {
    clip_.child("loader_mc").forEach([](Clip& clip) {
        // Clips that already stand still keep their frame.
        if (clip.playing()) clip.show(clip.frameCount());
    });
}

/// The room and the options panel stand on the level's frame only, and go with it. This ends the rest.
void Main::endLevel() {
    bgClip_ = nullptr;
    // A fetch that finished after the level was left would place its room on the wrong screen, and
    // would be judged by whatever `lev_` holds by then. Both sources are cancelled, since either
    // may be the one in use.
    services_.downloader.cancel();
    services_.packs.cancel();
    progress_.stopAll();
    // Leaving by the panel's own buttons skips closeOptionsPanel. Were `stopPanel` left visible,
    // the panel would still count as open and startSlot would refuse to start the next level's
    // timer.
    clip_.child("stopPanel").setVisible(false);
}

void Main::startSlot(int level) {
    // A room can arrive behind the open panel, whose closing will start the slot.
    if (!optionsOpen()) progress_.start(level);
}

std::vector<int> Main::generateRandom(int low, int high) {
    return nature::randomNumber::generateRandom(low, high, services_.random);
}

// The options panel

void Main::optionsFunc() {
    interAdFun();
    clip_.child("stopPanel").setVisible(true);
    clip_.child("optionsPanel").tween(500ms, OptionsOpen);
    // Time spent in the panel does not count towards the score. closeOptionsPanel starts the slot
    // again.
    progress_.stop(lev_);

    wire("optionsPanel.closeOp", Event::Click, [this] { closeOptionsPanel(); });
    wire("optionsPanel.menuBtn", Event::Click, [this] { clip_.show("playPage"); });
    wire("optionsPanel.levelSelectBtn", Event::Click, [this] { clip_.show("levelpage"); });
    wire("optionsPanel.sound", Event::Click, [this] { muteFunc(); });
    wire("optionsPanel.walk_mc", Event::Click, [this] { walkFun(); });
    // Frame 2 is the muted picture and frame 1 the sounding one, as in muteFunc.
    clip_.child("optionsPanel.sound").show(pauseSoundVar_ ? 2 : 1);
}

void Main::closeOptionsPanel() {
    // Goes straight to `progress_`, because startSlot would do nothing while `stopPanel` is still
    // visible.
    progress_.start(lev_);
    clip_.child("stopPanel").setVisible(false);
    clip_.child("optionsPanel").tween(500ms, OptionsAway);
}

void Main::walkFun() {
    if (const auto found = settings_.walkthroughs.find(lev_); found != settings_.walkthroughs.end()) {
        services_.openLink(found->second);
    }
}

// Music

void Main::muteFunc() {
    pauseSoundVar_ = !pauseSoundVar_;
    clip_.child("optionsPanel.sound").show(pauseSoundVar_ ? 2 : 1);
    restartTune();
}

void Main::restartTune() {
    // Stopping first serves both cases: a muted game falls silent, and otherwise the tune begins
    // afresh. Because the mute is checked here, regaining focus does not undo it.
    services_.music.stopAll();
    if (!pauseSoundVar_) services_.music.play();
}

void Main::onActivate() {
    if (tuneFollowsFocus_) restartTune();
}

void Main::onDeactivate() {
    if (tuneFollowsFocus_) services_.music.stopAll();
}

// The exit dialog

void Main::handleKeys() {
    Clip& dialog = clip_.child("gamesClose_mc");
    // The back key may be pressed while the fade after "no" is still running. The fade is stopped
    // and the dialog made opaque again, or it would go on vanishing.
    dialog.stopTween();
    dialog.setAlpha(1);
    dialog.setVisible(true);
    dialog.setPosition(DialogShown);
    wire("gamesClose_mc.yes_btn", Event::Press, [this] {
        services_.music.stopAll();
        services_.exit();
    });
    wire("gamesClose_mc.no_btn", Event::Press, [&dialog] {
        // The dialog fades for 700 ms before it is hidden and moved away, so it stays visible
        // until the fade is over.
        dialog.tween(700ms, {.alpha = 0}, [&dialog] {
            dialog.setVisible(false);
            dialog.setPosition(DialogAway);
        });
    });
}

// Advertisements

void Main::requestAd(AdClient::Kind kind, const std::string& unit) {
    // Showing and caching exclude each other: a request that finds nothing ready shows nothing
    // now.
    if (services_.ads.ready(kind)) {
        services_.ads.show(kind);
    } else {
        services_.ads.cache(kind, unit);
    }
}

}  // namespace shell
