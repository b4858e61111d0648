/*
 * Synthesises a score as one closed loop of samples. renderTune() reads the lines into notes, with
 * a clock for each instrument; sound() adds each note to the loop, withEchoes() thickens it, and
 * toWav() scales and packs the result. Notes and echoes that run past the end are wrapped round to
 * the start, so the end leads into the beginning.
 */
#include "tools/bake/tune.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>

#include "tools/bake/sources.h"

namespace bake {
namespace {

constexpr int SampleRate = 32000;

struct Partial {
    double multiple;  ///< Of the note's pitch.
    double loudness;
    double fade;  ///< Seconds in which it falls to a third.
};

struct Instrument {
    double attack;
    double release;  ///< How long it rings on after the note's end.
    std::vector<Partial> partials;
};

// Partials that lie close together beat: the strings' 0.998 and 1.002 are 1.76 hertz apart at A4.
const std::map<std::string, Instrument> Instruments = {
    {"celesta", {0.004, 2.2, {{1, 1, 1.3}, {2, 0.22, 0.6}, {4, 0.1, 0.22}, {6.27, 0.025, 0.08}}}},
    {"harp", {0.006, 1.6, {{1, 0.5, 1.1}, {2, 0.2, 0.6}, {3, 0.09, 0.35}, {4, 0.035, 0.2}}}},
    {"strings",
     {0.9, 1.2, {{0.998, 0.1, 9}, {1.002, 0.1, 9}, {2.003, 0.06, 7}, {2.996, 0.03, 6}, {4.005, 0.012, 5}}}},
};

/// "A4", "F#3" or "Bb5", in hertz.
double pitch(const std::string& note) {
    // The index is the number of semitones above C, with blanks for the black keys. A is 9, so
    // "A4" is 440 * 2^0, and "Bb5" is 440 * 2^(1 + 1/12), about 932.
    const std::size_t step = std::string_view("C D EF G A B").find(note.front());
    if (step == std::string_view::npos || note.size() < 2)
        throw std::invalid_argument("'" + note + "' is no note");
    const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
    const double octave = toNumber(note.substr(accidental ? 2 : 1));
    return 440 * std::exp2(octave - 4 + (double(step) + accidental - 9) / 12);
}

struct Note {
    const Instrument* instrument;
    double hertz;
    double start;
    double length;
};

/// What rings on past the end of the loop is heard at its start.
void sound(const Note& note, std::vector<double>& loop) {
    const Instrument& instrument = *note.instrument;
    for (int i = 0; i < (note.length + instrument.release) * SampleRate; ++i) {
        const double t = double(i) / SampleRate;
        // Stays 1 while the note is held, then falls to 0 over the release, so that the note does
        // not break off with a click.
        const double dying = 1 - std::max(0.0, t - note.length) / instrument.release;
        double value = 0;
        for (const Partial& p : instrument.partials) {
            value += p.loudness * std::exp(-t / p.fade) *
                     std::sin(2 * std::numbers::pi * note.hertz * p.multiple * t);
        }
        loop[(std::size_t(note.start * SampleRate) + i) % loop.size()] +=
            value * std::min(1.0, t / instrument.attack) * dying * dying;
    }
}

std::vector<double> withEchoes(const std::vector<double>& dry) {
    std::vector<double> wet = dry;
    for (int echo = 1; echo <= 24; ++echo) {
        // The gaps widen, from 0.033 seconds for the first echo to 2.07 for the last. Each is made
        // from the dry sound, so echoes are not echoed again.
        const double delay = 0.031 * echo + 0.0023 * echo * echo;
        const double loudness = (echo % 2 ? 0.16 : -0.16) * std::exp(-1.6 * delay);
        const auto shift = std::size_t(delay * SampleRate);
        for (std::size_t i = 0; i < dry.size(); ++i) wet[(i + shift) % wet.size()] += dry[i] * loudness;
    }
    return wet;
}

std::string toWav(const std::vector<double>& samples) {
    std::string wav;
    const auto put = [&wav](std::size_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char(value >> 8 * i);
    };
    wav += "RIFF";
    put(36 + 2 * samples.size(), 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(SampleRate, 4), put(2 * SampleRate, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(2 * samples.size(), 4);
    // max() returns the sample itself, sign and all, so abs() is needed once more.
    const double peak = std::abs(std::ranges::max(samples, {}, [](double s) { return std::abs(s); }));
    // The cast wraps negative values, whose two low bytes are then the 16-bit two's complement.
    for (const double sample : samples) put(std::size_t(std::lround(sample / peak * 16000)), 2);
    return wav;
}

}  // namespace

std::string renderTune(const std::filesystem::path& score) {
    const std::string file = score.string();
    std::istringstream text(readFile(score));
    Node place{.file = &file};
    double beat = 1;
    std::map<std::string, double> clocks;
    std::vector<Note> notes;

    for (std::string line; std::getline(text, line);) {
        ++place.line;
        const std::vector<std::string> words = split(line, " |");
        if (words.size() < 2 || words[0].starts_with('#')) continue;
        place.blame([&] {
            if (words[0] == "tempo") {
                beat = 60 / toNumber(words[1]);
                return;
            }
            if (!Instruments.contains(words[0])) place.fail("there is no instrument '" + words[0] + "'");
            // A length holds for the words after it, up to the line's end. At tempo 120, "harp
            // C4+E4:2 G4 -:1" plays C4 and E4 together for 1 second and G4 for another, then rests
            // for 0.5, so the harp's clock gains 2.5.
            double length = beat;
            for (auto word = words.begin() + 1; word != words.end(); ++word) {
                const std::vector<std::string> halves = split(*word, ":");
                if (halves.size() > 1) length = beat * toNumber(halves[1]);
                for (const std::string& name : split(halves.at(0), "+")) {
                    if (name != "-")
                        notes.push_back({&Instruments.at(words[0]), pitch(name), clocks[words[0]], length});
                }
                clocks[words[0]] += length;
            }
        });
    }
    if (notes.empty()) place.fail("the score has no notes");
    // A note implies a clock, so the check above makes begin() valid. The clocks are sums of
    // fractions, hence the tolerance below.
    const double seconds = clocks.begin()->second;
    for (const auto& [name, clock] : clocks) {
        if (std::abs(clock - seconds) > 1e-6) place.fail("the " + name + " ends apart from the others");
    }

    std::vector<double> loop(std::size_t(seconds * SampleRate));
    for (const Note& note : notes) sound(note, loop);
    return toWav(withEchoes(loop));
}

}  // namespace bake
