#pragma once
// A small synthesiser for the game's sounds: a stereo canvas (optionally circular, for music that
// loops), a few instrument voices, filters, noise and a reverb. Deterministic: the same build
// gives the same files.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sg {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

// A table sine (fast, and exact enough for 16-bit output).
constexpr int SINE_TABLE = 8192;
const double* sineTable();  // SINE_TABLE + 1 entries over one turn
inline double fsin(double x) {
    static const double* table = sineTable();
    double u = x * (SINE_TABLE / (2 * PI));
    double f = std::floor(u);
    double frac = u - f;
    int64_t i = int64_t(f) & (SINE_TABLE - 1);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Envelope shapes. rise: a raised-cosine climb from 0 to 1 over `len` seconds. release: 1 while
// held, then a raised-cosine fall to exactly 0 over `rel`. ring: an exponential decay that
// reaches exactly 0 at `len`.
inline double rise(double t, double len) {
    if (len <= 0 || t >= len) return 1;
    if (t <= 0) return 0;
    return 0.5 - 0.5 * std::cos(PI * t / len);
}
inline double release(double t, double held, double rel) {
    if (t <= held) return 1;
    if (rel <= 0 || t >= held + rel) return 0;
    return 0.5 + 0.5 * std::cos(PI * (t - held) / rel);
}
inline double ring(double t, double tau, double len) {
    if (t >= len) return 0;
    return std::exp(-t / tau) * release(t, len * 0.85, len * 0.15);
}

// Seconds to frames.
inline int64_t frames(double seconds) { return int64_t(seconds * RATE + 0.5); }

// A stereo buffer to draw sounds into. A circular canvas wraps what runs past its end around to
// its beginning, so that a loop joins itself without a seam.
struct Canvas {
    std::vector<float> l, r;
    bool circular = false;

    Canvas(int64_t n, bool circ) : l(size_t(n), 0.0f), r(size_t(n), 0.0f), circular(circ) {}
    int64_t size() const { return int64_t(l.size()); }
    void add(int64_t i, double vl, double vr) {
        const int64_t n = size();
        if (i < 0 || i >= n) {
            if (!circular) return;
            i %= n;
            if (i < 0) i += n;
        }
        l[size_t(i)] += float(vl);
        r[size_t(i)] += float(vr);
    }
    // Mono value v at a pan (-1 left .. 1 right), equal power.
    void addPan(int64_t i, double v, double pan) {
        if (pan != lastPan_) {
            lastPan_ = pan;
            double a = (pan + 1) * PI / 4;
            gainL_ = std::cos(a);
            gainR_ = std::sin(a);
        }
        add(i, v * gainL_, v * gainR_);
    }
    void mix(const Canvas& other, double gain);
    double peak() const;
    void scale(double g);

private:
    double lastPan_ = 0, gainL_ = std::cos(PI / 4), gainR_ = std::sin(PI / 4);
};

// Deterministic white noise in [-1, 1].
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// RBJ biquad filters.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    void setBandpass(double hz, double q);
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Pitch of a note name ("A4", "C#5", "Bb3") in Hz; MIDI number for a name.
double hz(const std::string& note);
int midiOf(const std::string& note);
inline double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// ---- voices: each draws one note into the canvas from frame `at` ----
struct Note {
    double freq;
    double seconds;   // held length (the release follows)
    double velocity;  // 0..1
    double pan = 0;
};
// A soft electric piano (two-operator FM with a bell partial).
void epiano(Canvas& c, int64_t at, const Note& n, double brightness = 1.0);
// A sustained string-like pad: detuned soft-saw voices with a slow envelope.
void pad(Canvas& c, int64_t at, const Note& n, double attack = 0.5, double release = 0.9);
// A round bass.
void bass(Canvas& c, int64_t at, const Note& n);
// A breathy flute-like lead with delayed vibrato.
void flute(Canvas& c, int64_t at, const Note& n);
// A glockenspiel / music-box bell.
void glock(Canvas& c, int64_t at, const Note& n, double decay = 1.0);
// A warm mallet (marimba-like).
void marimba(Canvas& c, int64_t at, const Note& n);
// Percussion.
void kick(Canvas& c, int64_t at, double velocity);
void shaker(Canvas& c, int64_t at, double velocity, double pan, Noise& noise);
void clap(Canvas& c, int64_t at, double velocity, Noise& noise);

// A stereo reverb over the canvas, mixed in at `wet`. On a circular canvas the reverb runs over
// the loop several times so that its tail wraps around like the music does.
void reverb(Canvas& c, double wet, double roomSize = 0.82, double damping = 0.3);

// Smooth edges: raised-cosine fade in and out over the given times.
void fadeEdges(Canvas& c, double inSeconds, double outSeconds);

}  // namespace sg
