// The sound effects: short, soft and distinct, each fading in and out to exact silence.
#include <functional>
#include <map>

#include "sounds.h"

namespace sg {
namespace {

// Synthesises one canvas per effect, from plain sample loops or from shared instruments such as
// glock and pad. The makers keep their canvas, noise and filters local, so several can run at once
// on different threads. Voices are added first; a reverb, where there is one, comes last so that
// it covers them all. makeEffect picks the maker by name and fades the edges of its result. Levels
// inside a maker matter only relative to each other, because the caller scales the finished canvas
// to the catalogue's peak.
double tw(double f, double t) { return 2 * PI * f * t; }

// A soft wooden tick.
Canvas click() {
    Canvas c(frames(0.08), false);
    Noise nz(11);
    Biquad bp = Biquad::bandpass(3200, 1.4);
    for (int64_t i = 0; i < c.size(); ++i) {
        double t = double(i) / RATE;
        // Three layers die at different speeds: after 11 ms the low tone is at 37 %, while the
        // noise is down to about 3 % and leaves only the attack.
        double y = 0.8 * fsin(tw(1350, t)) * std::exp(-t / 0.011) +
                   0.22 * fsin(tw(2700, t)) * std::exp(-t / 0.005) + 0.35 * bp.run(nz.next()) * std::exp(-t / 0.003);
        c.addPan(i, y * rise(t, 0.0006), 0);
    }
    return c;
}

// Two muted notes stepping down.
Canvas cancel() {
    Canvas c(frames(0.32), false);
    Biquad lp = Biquad::lowpass(1300, 0.7);
    auto tone = [&](double at, double f, double len, double vel) {
        for (int64_t i = 0; i < frames(len); ++i) {
            double t = double(i) / RATE;
            // The first three terms of a triangle wave: odd harmonics with alternating sign, at
            // 1/9 and 1/25 of the level.
            double y = fsin(tw(f, t)) - fsin(tw(3 * f, t)) / 9 + fsin(tw(5 * f, t)) / 25;
            c.addPan(frames(at) + i, vel * y * rise(t, 0.004) * ring(t, 0.06, len), 0);
        }
    };
    tone(0.0, hz("E4"), 0.12, 0.8);
    tone(0.1, hz("C4"), 0.2, 0.7);
    // The filter runs over the finished mix, where the notes overlap from 0.10 to 0.12 s. Reading
    // the left side alone is enough because both notes were added at pan 0.
    for (int64_t i = 0; i < c.size(); ++i) {
        double v = lp.run(c.l[size_t(i)]);
        c.l[size_t(i)] = c.r[size_t(i)] = float(v);
    }
    return c;
}

// A two-note chime announcing news.
Canvas tuti() {
    Canvas c(frames(1.4), false);
    glock(c, 0, {hz("B5"), 0.2, 0.9, -0.15}, 0.9);
    glock(c, frames(0.12), {hz("E6"), 0.3, 1.0, 0.15}, 1.0);
    reverb(c, 0.5);
    return c;
}

// A bubble pop: a quick upward sweep.
Canvas res() {
    Canvas c(frames(0.15), false);
    double phase = 0;
    for (int64_t i = 0; i < c.size(); ++i) {
        double t = double(i) / RATE;
        // Climbs from 480 Hz towards 1120 Hz; after 12 ms it has reached about 885 Hz.
        double f = 480 + 640 * (1 - std::exp(-t / 0.012));
        // The phase is summed step by step because the pitch moves; f * t with a changing f would
        // sound at the wrong pitch.
        phase += 2 * PI * f / RATE;
        double y = fsin(phase) + 0.15 * fsin(2 * phase);
        c.addPan(i, y * rise(t, 0.001) * ring(t, 0.03, 0.15), 0);
    }
    return c;
}

// A heartbeat: "lub-dub".
void heartbeat(Canvas& c, double at, double vel) {
    // The second thump is at 70 % of the first (0.9 gives 0.63). A thump lasts 0.16 s, so it ends
    // before the next begins at 0.17 s.
    for (double off : {0.0, 0.17}) {
        double phase = 0, len = 0.16;
        double v = off == 0 ? vel : vel * 0.7;
        for (int64_t i = 0; i < frames(len); ++i) {
            double t = double(i) / RATE;
            // The pitch drops from 78 Hz towards 48 Hz, which makes a thump rather than a hum.
            phase += 2 * PI * (48 + 30 * std::exp(-t / 0.03)) / RATE;
            c.addPan(frames(at + off) + i, v * fsin(phase) * rise(t, 0.003) * ring(t, 0.05, len), 0);
        }
    }
}

// Lost affection: a low heartbeat and a soft tone sinking a minor third.
Canvas heartGen() {
    Canvas c(frames(0.9), false);
    heartbeat(c, 0, 0.9);
    Biquad lp = Biquad::lowpass(900, 0.7);
    double phase = 0, len = 0.75;
    for (int64_t i = 0; i < frames(len); ++i) {
        double t = double(i) / RATE;
        double f = hz("A4") + (hz("F4") - hz("A4")) * rise(t - 0.12, 0.3);
        phase += 2 * PI * f / RATE;
        // Only the tone goes through the low-pass; the heartbeat is already on the canvas and
        // stays as it was.
        double y = lp.run(fsin(phase) + 0.1 * fsin(2 * phase));
        c.addPan(frames(0.05) + i, 0.45 * y * rise(t, 0.04) * ring(t, 0.3, len), 0);
    }
    return c;
}

// Gained affection: a heartbeat and two notes stepping up.
Canvas heartTyu() {
    Canvas c(frames(1.0), false);
    heartbeat(c, 0, 0.6);
    epiano(c, frames(0.02), {hz("C5"), 0.14, 0.8, -0.1}, 0.7);
    epiano(c, frames(0.13), {hz("E5"), 0.25, 0.9, 0.1}, 0.8);
    reverb(c, 0.35);
    return c;
}

// Much affection: a bright rising arpeggio with a sparkle on top.
Canvas heartDai() {
    Canvas c(frames(1.4), false);
    heartbeat(c, 0, 0.5);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int k = 0; k < 4; ++k) {
        // Notes start at 0.02, 0.09, 0.16 and 0.23 s; the last is held longest. The bell doubles
        // each one an octave higher, at the mirrored pan.
        double at = 0.02 + 0.07 * k;
        epiano(c, frames(at), {hz(notes[k]), k == 3 ? 0.35 : 0.12, 0.8, -0.3 + 0.2 * k}, 1.3);
        glock(c, frames(at), {2 * hz(notes[k]), 0.1, 0.35, 0.3 - 0.2 * k}, 0.6);
    }
    glock(c, frames(0.32), {hz("E7"), 0.1, 0.4, 0.4}, 0.8);
    glock(c, frames(0.36), {hz("G7"), 0.1, 0.35, -0.4}, 0.8);
    reverb(c, 0.45);
    return c;
}

// A fragment revealed: a shimmer of tiny high bells.
Canvas kakera() {
    Canvas c(frames(1.7), false);
    const char* scale[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7"};
    Noise pick(77);
    for (int k = 0; k < 22; ++k) {
        // Maps a draw to a note: -1 gives 0, 0 gives 4, and 1 gives 9, which the % 9 wraps back to
        // 0 so it stays inside the table.
        int idx = int((pick.next() + 1) * 4.5) % 9;
        double vel = 0.75 - 0.5 * k / 22.0;
        // A bell takes two draws, first the note and then the pan. One more draw anywhere in the
        // loop would change the whole pattern after it.
        glock(c, frames(0.04 * k), {hz(scale[idx]), 0.1, vel, pick.next() * 0.7}, 0.55);
    }
    // An airy bed under the bells, trembling softly.
    Canvas air(c.size(), false);
    // The bed gets its own canvas so that the tremolo below does not touch the bells.
    pad(air, 0, {hz("G6"), 0.5, 0.25, 0}, 0.2, 0.6);
    for (int64_t i = 0; i < air.size(); ++i) {
        double t = double(i) / RATE;
        // The gain swings between 0.4 and 1.0, nine times a second.
        float g = float(0.7 + 0.3 * fsin(tw(9, t)));
        air.l[size_t(i)] *= g;
        air.r[size_t(i)] *= g;
    }
    c.mix(air, 1.0);
    reverb(c, 0.6);
    return c;
}

// A fork in the road: a dark tritone that swells and trembles.
Canvas bunki() {
    Canvas c(frames(2.0), false);
    for (const char* n : {"D2", "Ab2", "D3"}) pad(c, 0, {hz(n), 0.7, 0.9, 0}, 0.35, 0.8);
    // A filter remembers earlier samples, so each side needs its own; a shared one would blend
    // left into right.
    Biquad lp = Biquad::lowpass(1400, 0.7), lp2 = Biquad::lowpass(1400, 0.7);
    for (int64_t i = 0; i < c.size(); ++i) {
        double t = double(i) / RATE;
        // Trembles between 0.65 and 1.0 of the level, 5.5 times a second.
        double g = 1 - 0.35 * (0.5 + 0.5 * fsin(tw(5.5, t)));
        c.l[size_t(i)] = float(lp.run(c.l[size_t(i)]) * g);
        c.r[size_t(i)] = float(lp2.run(c.r[size_t(i)]) * g);
    }
    // Added after the filter and the tremolo, so the hit keeps its full edge.
    kick(c, 0, 0.5);
    reverb(c, 0.45, 0.84, 0.5);
    return c;
}

// The warm ending begins: a major chord swelling up with a glint on top.
Canvas normalHairu() {
    Canvas c(frames(2.8), false);
    for (const char* n : {"F3", "A3", "C4", "F4", "A4"}) pad(c, 0, {hz(n), 0.9, 0.7, 0}, 0.8, 1.0);
    epiano(c, frames(0.7), {hz("F5"), 0.6, 0.35, -0.2}, 0.6);
    glock(c, frames(0.78), {hz("C6"), 0.2, 0.3, 0.25}, 1.0);
    reverb(c, 0.6);
    return c;
}

// The bad ending begins: a deep cold hit, a heart cracking, a metallic ring.
Canvas badHairu() {
    Canvas c(frames(2.2), false);
    Noise nz(5);
    Biquad lp = Biquad::lowpass(380, 0.8);
    double phase = 0;
    for (int64_t i = 0; i < frames(0.8); ++i) {
        double t = double(i) / RATE;
        // The pitch falls from 93 Hz towards 38 Hz; the phase is summed for the same reason as in
        // res().
        phase += 2 * PI * (38 + 55 * std::exp(-t / 0.06)) / RATE;
        double thud = 0.9 * fsin(phase) * ring(t, 0.22, 0.8) + 0.8 * lp.run(nz.next()) * ring(t, 0.08, 0.5);
        c.addPan(i, thud * rise(t, 0.002), 0);
    }
    // Cracks: short bright snaps, the later ones fainter.
    Biquad hp = Biquad::highpass(3000, 0.7);
    const double cracks[] = {0.0, 0.035, 0.07, 0.115, 0.17};
    for (int k = 0; k < 5; ++k) {
        // A crack lasts 30 ms and the closest two start 35 ms apart, so they never overlap. Their
        // level falls from 0.5 to 0.2, on alternating sides.
        for (int64_t i = 0; i < frames(0.03); ++i) {
            double t = double(i) / RATE;
            c.addPan(frames(cracks[k]) + i, 0.5 * (1 - 0.15 * k) * hp.run(nz.next()) * rise(t, 0.0005) * ring(t, 0.004, 0.03),
                     k % 2 ? 0.35 : -0.35);
        }
    }
    // A dissonant metallic cluster.
    const double ratio[] = {1, 2.41, 3.93, 5.32};
    // The overtones are not whole multiples of the base note, which is what makes the sound
    // metallic.
    const double amp[] = {1, 0.4, 0.22, 0.1};
    for (const char* n : {"C3", "Db3", "Gb3"}) {
        double f = hz(n);
        for (int64_t i = 0; i < frames(1.9); ++i) {
            double t = double(i) / RATE;
            double y = 0;
            // Higher partials fade sooner: their time constants are 0.9, 0.45, 0.3 and 0.225 s.
            for (int k = 0; k < 4; ++k) y += amp[k] * fsin(tw(f * ratio[k], t)) * std::exp(-t / (0.9 / (1 + k)));
            c.addPan(frames(0.01) + i, 0.2 * y * rise(t, 0.003) * ring(t, 2.0, 1.9), 0);
        }
    }
    // A faint glassy cold tone above it all.
    for (int64_t i = 0; i < frames(1.6); ++i) {
        double t = double(i) / RATE;
        c.addPan(frames(0.05) + i, 0.07 * fsin(tw(hz("B6"), t)) * rise(t, 0.2) * ring(t, 0.6, 1.6), 0.2);
    }
    reverb(c, 0.5, 0.84, 0.55);
    return c;
}

// The title is tapped: a sparkling run up to a bright chord.
Canvas title() {
    Canvas c(frames(1.8), false);
    const char* run[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7", "C8"};
    // The run gets louder (0.35 to 0.75) and crosses from left to right; its last note starts at
    // 0.28 s, just ahead of the chord at 0.33 s.
    for (int k = 0; k < 11; ++k)
        glock(c, frames(0.028 * k), {hz(run[k]), 0.1, 0.35 + 0.04 * k, -0.5 + 0.1 * k}, 0.45);
    for (const char* n : {"C7", "E7", "G7"}) glock(c, frames(0.33), {hz(n), 0.2, 0.45, 0}, 1.1);
    Noise nz(21);
    Biquad hp = Biquad::highpass(7000, 0.7);
    for (int64_t i = 0; i < frames(0.7); ++i) {
        double t = double(i) / RATE;
        // The sine in the pan sways the hiss from side to side three times a second.
        c.addPan(i, 0.12 * hp.run(nz.next()) * rise(t, 0.25) * release(t, 0.3, 0.4), fsin(tw(3, t)) * 0.6);
    }
    reverb(c, 0.55);
    return c;
}

// He is chosen: a sweet, confirming arpeggio.
Canvas karenisuru() {
    Canvas c(frames(1.5), false);
    const char* notes[] = {"G5", "B5", "D6", "G6"};
    for (int k = 0; k < 4; ++k) {
        // Starts at 0, 0.085, 0.17 and 0.255 s. Piano and bell play the same note at roughly
        // opposite pans, and the last one rings on.
        double at = 0.085 * k;
        double hold = k == 3 ? 0.45 : 0.1;
        epiano(c, frames(at), {hz(notes[k]), hold, 0.75, -0.2 + 0.13 * k}, 0.8);
        glock(c, frames(at), {hz(notes[k]), hold, 0.3, 0.2 - 0.13 * k}, 0.7);
    }
    reverb(c, 0.45);
    return c;
}

// A ticket is spent: a bright two-step coin sound.
Canvas ticket() {
    Canvas c(frames(0.75), false);
    auto coin = [&](double at, double f, double len, double tau, double vel) {
        for (int64_t i = 0; i < frames(len); ++i) {
            double t = double(i) / RATE;
            double y = 0;
            // Odd harmonics at 1/k, the start of a square wave. The limit keeps partials well
            // below half the sample rate, where they would fold back as false tones; it only bites
            // for notes above about 2286 Hz.
            for (int k = 1; k <= 7; k += 2)
                if (f * k < 16000) y += fsin(tw(f * k, t)) / k;
            y += 0.2 * fsin(tw(f * 2.76, t)) * std::exp(-t / 0.05);
            c.addPan(frames(at) + i, vel * y * rise(t, 0.001) * ring(t, tau, len), 0);
        }
    };
    // With a time constant of 1 s the first note hardly fades in its 0.08 s; the second starts 5
    // ms before it ends, so no gap is heard.
    coin(0.0, hz("B5"), 0.08, 1.0, 0.55);
    coin(0.075, hz("E6"), 0.55, 0.14, 0.6);
    reverb(c, 0.25);
    return c;
}

// The urge button: a light whoosh passing from left to right.
Canvas zitan() {
    Canvas c(frames(0.42), false);
    Noise nz(3);
    Biquad bp = Biquad::bandpass(600, 1.2);
    const double len = 0.4;
    for (int64_t i = 0; i < frames(len); ++i) {
        double t = double(i) / RATE;
        // Retuned every 32 samples to save work, starting with the first, so the 600 Hz above is
        // never heard. The centre climbs evenly in pitch from 500 to 3500 Hz and passes about 1323
        // Hz halfway.
        if (i % 32 == 0) bp.setBandpass(500 * std::pow(7.0, t / len), 1.2);
        double env = t < 0.12 ? rise(t, 0.12) : release(t, 0.12, len - 0.12);
        c.addPan(i, 1.2 * bp.run(nz.next()) * env, -0.6 + 1.2 * t / len);
    }
    return c;
}

}  // namespace

// A name without a maker gives a 50 ms canvas with nothing added instead of an error, so a new
// effect in the catalogue needs its row here too.
Canvas makeEffect(const std::string& name) {
    static const std::map<std::string, std::function<Canvas()>> makers = {
        {"SE_CLICK", click},         {"SE_CANCEL", cancel},         {"SE_TUTI", tuti},
        {"SE_RES", res},             {"SE_BADHAIRU", badHairu},     {"SE_NORMALHAIRU", normalHairu},
        {"SE_KARENISURU", karenisuru}, {"SE_TITLE", title},         {"SE_HEART_GEN", heartGen},
        {"SE_HEART_DAI", heartDai},  {"SE_HEART_TYU", heartTyu},    {"SE_TICKET", ticket},
        {"SE_ZITAN", zitan},         {"SE_KAKERA", kakera},         {"SE_BUNKI", bunki},
    };
    auto it = makers.find(name);
    Canvas c = it != makers.end() ? it->second() : Canvas(frames(0.05), false);
    // Comes after the maker's reverb, whose tail may still be sounding at the last frame. The
    // fade-in is kept very short to spare the attacks.
    fadeEdges(c, 0.0005, 0.015);
    return c;
}

}  // namespace sg
