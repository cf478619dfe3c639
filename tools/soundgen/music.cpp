// The opening and title theme and the three ending tunes: little loops with chords, a bass, a melody and soft envelopes. Each is
// drawn on a circular canvas, so notes and reverb ringing past the end continue at the start and
// the loop joins itself without a seam.
#include <sstream>

#include "sounds.h"

namespace sg {
namespace {

// One step of the harmony. Voicing and bass are kept apart because different voices play them, and
// beats decides both how long the chord is held and where the next one starts.
struct Chord {
    std::vector<std::string> notes;  // the voicing
    std::string bass;
    double beats;
};

// A melody note placed by its absolute beat from the start of the loop, so a caller can skip a
// rest and the later notes still keep their places.
struct Event {
    int midi;  // -1 = rest
    double beat;
    double beats;
};

// "A4:1 C5:0.5 r:1" -> notes with their beat positions.
std::vector<Event> sequence(const std::string& text) {
    std::vector<Event> out;
    std::istringstream in(text);
    std::string tok;
    double beat = 0;
    while (in >> tok) {
        // A token without a colon lasts one beat: substr(0, npos) then takes the whole token as
        // the name. A length that is not a number makes std::stod throw.
        auto colon = tok.find(':');
        std::string name = tok.substr(0, colon);
        double len = colon == std::string::npos ? 1.0 : std::stod(tok.substr(colon + 1));
        // The sample above gives {69, 0, 1}, {72, 1, 0.5} and {-1, 1.5, 1}. midiOf answers 60 for
        // a name it cannot read, so a misspelt note sounds as C4 instead of failing.
        out.push_back({name == "r" ? -1 : midiOf(name), beat, len});
        beat += len;
    }
    return out;
}

// Tempo and harmony of one tune, and the conversion from beats to seconds and frames. The chords
// alone fix the loop's length; the melody has to be written to the same number of beats.
struct Score {
    double bpm;
    std::vector<Chord> chords;
    double secondsPerBeat() const { return 60.0 / bpm; }
    double totalBeats() const {
        double b = 0;
        for (auto& c : chords) b += c.beats;
        return b;
    }
    // Rounds once from the absolute beat, so rounding errors do not add up from note to note.
    // length() uses the same conversion, which puts the beat after the last chord exactly on the
    // first frame of the next turn.
    int64_t at(double beat) const { return frames(beat * secondsPerBeat()); }
    double sec(double beats) const { return beats * secondsPerBeat(); }
    int64_t length() const { return at(totalBeats()); }
};

// Calls fn(chord, startBeat) for each chord.
template <typename Fn>
void eachChord(const Score& s, Fn fn) {
    // The start beat is the running sum of the earlier chords' lengths, so changing one chord's
    // beats shifts all that follow it.
    double beat = 0;
    for (auto& c : s.chords) {
        fn(c, beat);
        beat += c.beats;
    }
}

// ---- BGM_BAD: A minor, slow, a lonely flute over a soft piano ----
Canvas bad() {
    Score s{68, {{{"A3", "C4", "E4"}, "A2", 4},
                 {{"F3", "A3", "C4", "E4"}, "F2", 4},
                 {{"G3", "C4", "E4"}, "C3", 4},
                 {{"G3", "B3", "D4"}, "G2", 4},
                 {{"F3", "A3", "C4", "D4"}, "D3", 4},
                 {{"E3", "A3", "C4"}, "E2", 4},
                 {{"F3", "A3", "C4"}, "F2", 4},
                 {{"E3", "G#3", "B3", "D4"}, "E2", 4}}};
    // 32 beats at 68 bpm are 28.235 seconds, or 1245176 frames. The canvas must be circular, or
    // the tails of the last chord would be dropped at the end.
    Canvas c(s.length(), true);
    eachChord(s, [&](const Chord& ch, double b) {
        // Held for the whole chord with a 1.3 second release on top, so the old chord fades out
        // while the next one swells in.
        for (auto& n : ch.notes) pad(c, s.at(b), {hz(n), s.sec(ch.beats), 0.42, 0}, 0.7, 1.3);
        // Held 0.2 seconds short of the chord; with the bass voice's 0.12 second release the note
        // is silent before the next root enters.
        bass(c, s.at(b), {hz(ch.bass), s.sec(ch.beats) - 0.2, 0.55, 0});
        // A slow broken chord in eighths.
        std::vector<std::string> arp = ch.notes;
        arp.push_back(ch.notes[0]);
        // Indexes into the voicing, with -1 for its first note an octave up. Over the first chord
        // this plays A3 C4 E4 A4 E4 C4 E4 C4.
        const int pattern[] = {0, 1, 2, -1, 2, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            int idx = pattern[k];
            double f = idx < 0 ? 2 * hz(ch.notes[0]) : hz(arp[size_t(idx) % arp.size()]);
            epiano(c, s.at(b + 0.5 * k), {f, s.sec(0.9), k == 0 ? 0.4 : 0.3, -0.3}, 0.5);
        }
    });
    // Each quoted line is one bar of four beats, and the eight bars match the eight chords. Extra
    // beats would wrap round and sound over the opening.
    for (auto& e : sequence("A4:1 C5:1 E5:1.5 D5:0.5 "
                            "C5:2 A4:1 C5:1 "
                            "G4:1.5 E4:0.5 G4:1 C5:1 "
                            "B4:3 D5:1 "
                            "F5:1.5 E5:0.5 D5:1 C5:1 "
                            "C5:1.5 B4:0.5 A4:2 "
                            "A4:1 C5:1 F5:1.5 E5:0.5 "
                            "E5:2 D5:1 B4:1"))
        if (e.midi >= 0) flute(c, s.at(e.beat), {midiHz(e.midi), s.sec(e.beats) * 0.92, 0.6, 0.1});
    // Comes last because it takes its input from what is already on the canvas; a note drawn later
    // would stay dry.
    reverb(c, 0.7, 0.86, 0.35);
    return c;
}

// ---- BGM_NORMAL: F major, a warm walk with piano, pad and a singing line ----
Canvas normal() {
    Score s{88, {{{"A3", "C4", "F4"}, "F2", 4},
                 {{"G3", "C4", "E4"}, "E2", 4},
                 {{"A3", "D4", "F4"}, "D2", 4},
                 {{"Bb3", "D4", "F4"}, "Bb1", 4},
                 {{"Bb3", "D4", "F4"}, "G2", 4},
                 {{"A3", "C4", "F4"}, "A2", 4},
                 {{"Bb3", "D4", "F4"}, "Bb2", 4},
                 {{"Bb3", "C4", "E4"}, "C3", 4}}};
    Canvas c(s.length(), true);
    // One generator runs through all the shaker hits, so they differ from one another, while the
    // fixed seed makes the next build sound the same.
    Noise nz(88);
    eachChord(s, [&](const Chord& ch, double b) {
        for (auto& n : ch.notes) pad(c, s.at(b), {hz(n), s.sec(ch.beats), 0.32, 0}, 0.5, 1.0);
        bass(c, s.at(b), {hz(ch.bass), s.sec(1.8), 0.6, 0});
        bass(c, s.at(b + 2), {hz(ch.bass), s.sec(1.3), 0.45, 0});
        // A pickup half a beat before the next chord, 1.5 times the root's frequency, which is a
        // fifth above it.
        bass(c, s.at(b + 3.5), {hz(ch.bass) * 1.5, s.sec(0.4), 0.3, 0});
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            // The fifth eighth is doubled in frequency. The first chord therefore plays A3 C4 F4
            // C4 A4 F4 C4 F4.
            double f = hz(ch.notes[size_t(pattern[k]) % ch.notes.size()]) * (k == 4 ? 2 : 1);
            epiano(c, s.at(b + 0.5 * k), {f, s.sec(0.7), k % 2 ? 0.26 : 0.34, -0.25}, 0.8);
        }
        for (int k = 0; k < 8; ++k) shaker(c, s.at(b + 0.5 * k), k % 2 ? 0.3 : 0.12, 0.45, nz);
    });
    for (auto& e : sequence("A4:1 C5:1 F5:1.5 E5:0.5 "
                            "E5:1 D5:1 C5:2 "
                            "D5:1 F5:1 A5:1.5 G5:0.5 "
                            "F5:2 D5:2 "
                            "Bb4:1 D5:1 F5:1.5 E5:0.5 "
                            "F5:1 C5:1 A4:2 "
                            "Bb4:1 D5:1 F5:1 G5:1 "
                            "G5:1 E5:1 C5:1 Bb4:1")) {
        if (e.midi < 0) continue;
        flute(c, s.at(e.beat), {midiHz(e.midi), s.sec(e.beats) * 0.9, 0.62, 0.05});
        // Doubles the flute faintly an octave higher. glock takes its ring time from the pitch and
        // the decay argument, not from the held length.
        glock(c, s.at(e.beat), {midiHz(e.midi + 12), 0.1, 0.1, 0.2}, 0.5);
    }
    reverb(c, 0.6, 0.84, 0.3);
    return c;
}

// ---- BGM_HAPPY: D major, bouncing mallets, a light beat ----
Canvas happy() {
    std::vector<Chord> half = {{{"F#4", "A4", "D5"}, "D2", 4},  {{"E4", "A4", "C#5"}, "A1", 4},
                               {{"F#4", "B4", "D5"}, "B1", 4},  {{"G4", "B4", "D5"}, "G1", 4},
                               {{"F#4", "A4", "D5"}, "F#2", 4}, {{"G4", "B4", "D5"}, "G2", 4},
                               {{"E4", "G4", "B4", "D5"}, "E2", 4}, {{"E4", "A4", "C#5"}, "A1", 4}};
    Score s{126, half};
    // The eight chords are played twice, 64 beats in all. The source is the separate vector half,
    // because a vector must not insert a range of its own elements.
    s.chords.insert(s.chords.end(), half.begin(), half.end());
    // Replaces just the second playing's last chord, so this must follow the insert.
    s.chords.back() = {{"E4", "G4", "A4", "C#5"}, "A1", 4};  // the turn back: A7
    // Sized after the chords are doubled: 64 beats at 126 bpm come to 1344000 frames.
    Canvas c(s.length(), true);
    Noise nz(126);
    eachChord(s, [&](const Chord& ch, double b) {
        // Halving the frequency puts the pad an octave below the piano stabs that share its
        // voicing.
        for (auto& n : ch.notes) pad(c, s.at(b), {hz(n) / 2, s.sec(ch.beats), 0.22, 0}, 0.3, 0.6);
        // Offbeat piano stabs.
        for (int k = 0; k < 4; ++k)
            for (auto& n : ch.notes) epiano(c, s.at(b + k + 0.5), {hz(n), s.sec(0.3), 0.2, -0.3}, 1.1);
        // A bouncing bass in eighths.
        for (int k = 0; k < 8; ++k) {
            // Odd eighths jump an octave up, so a D2 chord alternates D2 and D3.
            double f = hz(ch.bass) * (k % 2 ? 2 : 1);
            bass(c, s.at(b + 0.5 * k), {f, s.sec(0.35), k % 2 ? 0.35 : 0.5, 0});
        }
        kick(c, s.at(b), 0.55);
        kick(c, s.at(b + 2), 0.45);
        // Claps and shaker draw from the same noise stream, so reordering these calls changes the
        // samples of both.
        clap(c, s.at(b + 1), 0.8, nz);
        clap(c, s.at(b + 3), 0.8, nz);
        for (int k = 0; k < 8; ++k) shaker(c, s.at(b + 0.5 * k), k % 2 ? 0.4 : 0.22, 0.4, nz);
    });
    for (auto& e : sequence("F#5:1 A5:1 A5:0.5 B5:0.5 A5:1 "
                            "E5:1 A5:1 G5:0.5 F#5:0.5 E5:1 "
                            "F#5:1 B5:1 A5:0.5 F#5:0.5 D5:1 "
                            "B4:1 D5:1 G5:1.5 F#5:0.5 "
                            "F#5:1 A5:1 D6:1.5 C#6:0.5 "
                            "B5:1 G5:1 B5:0.5 A5:0.5 G5:1 "
                            "E5:1 G5:1 B5:1 A5:1 "
                            "A5:2 E5:1 C#5:1 "
                            "F#5:1 A5:1 A5:0.5 B5:0.5 A5:1 "
                            "E5:1 A5:1 C#6:0.5 B5:0.5 A5:1 "
                            "B5:1 D6:1 C#6:0.5 B5:0.5 F#5:1 "
                            "G5:1 B5:1 D6:1.5 B5:0.5 "
                            "A5:1 F#5:1 A5:1 D6:1 "
                            "D6:1 B5:1 G5:1 B5:1 "
                            "G5:1 F#5:1 E5:1 G5:1 "
                            "F#5:1 E5:1 C#5:0.5 E5:0.5 A5:1")) {
        if (e.midi < 0) continue;
        marimba(c, s.at(e.beat), {midiHz(e.midi), s.sec(e.beats), 0.9, 0.05});
        glock(c, s.at(e.beat), {midiHz(e.midi), 0.1, 0.22, -0.1}, 0.5);
    }
    reverb(c, 0.5, 0.8, 0.3);
    return c;
}

// ---- BGM_OP: C major, slow, a music box over a soft pad: the first night's message ----
Canvas opening() {
    Score s{72, {{{"E3", "G3", "C4"}, "C2", 4},
                 {{"E3", "A3", "C4"}, "A1", 4},
                 {{"F3", "A3", "C4"}, "F1", 4},
                 {{"D3", "G3", "B3"}, "G1", 4},
                 {{"E3", "G3", "C4"}, "C2", 4},
                 {{"E3", "G#3", "B3"}, "E2", 4},
                 {{"F3", "A3", "D4"}, "D2", 4},
                 {{"F3", "G3", "B3", "D4"}, "G1", 4}}};
    Canvas c(s.length(), true);
    eachChord(s, [&](const Chord& ch, double b) {
        for (auto& n : ch.notes) pad(c, s.at(b), {hz(n), s.sec(ch.beats), 0.3, 0}, 1.0, 1.6);
        bass(c, s.at(b), {hz(ch.bass), s.sec(3.2), 0.4, 0});
        // A slow rocking figure on the electric piano, low in the mix.
        const int pattern[] = {0, 2, 1, 2};
        // Played an octave above the voicing: the first chord gives E4 C5 G4 C5, one note a beat.
        for (int k = 0; k < 4; ++k)
            epiano(c, s.at(b + k), {hz(ch.notes[size_t(pattern[k]) % ch.notes.size()]) * 2, s.sec(1.2), 0.18, -0.35},
                   0.6);
    });
    // The music box carries the tune: a question in the first half, an answer in the second.
    for (auto& e : sequence("E5:1 G5:1 C6:1.5 B5:0.5 "
                            "A5:2 E5:1 G5:1 "
                            "F5:1 A5:1 C6:1 D6:1 "
                            "B5:3 G5:1 "
                            "E5:1 G5:1 C6:1.5 D6:0.5 "
                            "E6:2 B5:1 G#5:1 "
                            "A5:1 F5:1 D6:1.5 C6:0.5 "
                            "B5:2 D5:1 G5:1"))
        if (e.midi >= 0) {
            // With decay 1.6 an A5 (880 Hz) rings for 5.5 * 1.28 = 7.04 seconds, well over the
            // notes after it and, near the end, over the loop's start.
            glock(c, s.at(e.beat), {midiHz(e.midi), 0.1, 0.55, 0.15}, 1.6);
            // A quiet flute an octave below gives the bell a sustained body.
            flute(c, s.at(e.beat), {midiHz(e.midi - 12), s.sec(e.beats) * 0.9, 0.22, -0.1});
        }
    reverb(c, 0.75, 0.88, 0.35);
    return c;
}

}  // namespace

// Names are matched exactly. Any other name gets the silent canvas at the end, not an error.
Canvas makeMusic(const std::string& name) {
    if (name == "BGM_OP") return opening();
    if (name == "BGM_BAD") return bad();
    if (name == "BGM_NORMAL") return normal();
    if (name == "BGM_HAPPY") return happy();
    return Canvas(frames(20), true);
}

}  // namespace sg
