#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "stage/pack.h"

// All that the shell needs of the device. platform/ has the real things; tests hand in their own.
namespace shell {

/// Takes a line for the debug trace. The player never sees it.
using Trace = std::function<void(std::string_view)>;

/// Draws a uniform real in [0, 1).
using Random = std::function<double()>;

using Record = std::map<std::string, int, std::less<>>;

class RecordStore {
public:
    virtual ~RecordStore() = default;
    /// Empty if there is no record that can be trusted.
    virtual Record load() = 0;
    virtual void flush(const Record& record) = 0;
};

class Music {
public:
    virtual ~Music() = default;
    /// Loops the tune from its beginning.
    virtual void play() = 0;
    virtual void stopAll() = 0;
};

class AdClient {
public:
    enum class Kind { Interstitial, Video };

    virtual ~AdClient() = default;
    /// 728 by 90, at the bottom centre.
    virtual void showBanner(const std::string& unit) = 0;
    virtual bool ready(Kind kind) const = 0;
    virtual void show(Kind kind) = 0;
    virtual void cache(Kind kind, const std::string& unit) = 0;
};

class Downloader {
public:
    struct Result {
        std::string bytes;
        std::string error;  ///< Empty on success.
    };
    using Done = std::function<void(Result)>;

    virtual ~Downloader() = default;
    /// Returns at once, and calls `done` later, between other events. It takes the place of any earlier
    /// fetch.
    virtual void fetch(const std::string& address, Done done) = 0;
    virtual void cancel() = 0;
};

/// The packs that ship with the game.
class Packs {
public:
    struct Result {
        stage::PackPtr pack;
        std::string error;  ///< Empty on success.
    };
    using Done = std::function<void(Result)>;

    virtual ~Packs() = default;
    /// One that the game cannot start without, such as "shell". Throws stage::PackError.
    virtual stage::PackPtr pack(const std::string& name) = 0;
    /// One that a level needs, such as "level6". Calls `done` at once if the pack is at hand, and otherwise
    /// later, between other events. It takes the place of any earlier fetch.
    virtual void fetch(const std::string& name, Done done) {
        Result result;
        try {
            result.pack = pack(name);
        } catch (const stage::PackError& error) {
            result.error = error.what();
        }
        done(std::move(result));
    }
    virtual void cancel() {}
    /// How much of a pack that the game cannot start without has come, from 0 to 1. Its screens can be
    /// shown before the last of it is in; a pack that is read whole before it is used has come from the
    /// start.
    virtual double loaded(const std::string& name) const {
        static_cast<void>(name);
        return 1;
    }
};

/// What it takes to open a downloaded level package.
struct PackageReader {
    stage::Unpack unpack;
    /// The SHA-256 digest of some bytes, in lower-case hexadecimal.
    std::function<std::string(std::string_view)> sha256;
};

struct Services {
    RecordStore& record;
    Music& music;
    AdClient& ads;
    Downloader& downloader;
    Packs& packs;
    PackageReader packages;
    std::function<void(const std::string&)> openLink;
    std::function<void()> exit;
    Random random;
    Trace trace;
};

}  // namespace shell
