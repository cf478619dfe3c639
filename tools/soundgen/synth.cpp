/*
 * Computes sound sample by sample and adds it into a stereo canvas. Each voice loops over the
 * frames of one note or hit, multiplies a waveform by an envelope and hands the result to addPan,
 * which wraps or drops what lies past the end. Phase, decay and filter state live in locals, so
 * notes do not disturb each other; the exception is a Noise passed in by the caller, which moves
 * on with every hit. The reverb and the edge fades rework what the canvas already holds, so they
 * belong after the notes.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace sg {

// Adds the other canvas from frame 0 on. If it is longer than this one, add() wraps the surplus on
// a circular canvas and drops it on a plain one.
void Canvas::mix(const Canvas& other, double gain) {
    for (int64_t i = 0; i < other.size(); ++i) add(i, other.l[size_t(i)] * gain, other.r[size_t(i)] * gain);
}

// The largest absolute sample of both channels, or 0 for an empty canvas.
double Canvas::peak() const {
    double p = 0;
    for (size_t i = 0; i < l.size(); ++i) p = std::max({p, double(std::fabs(l[i])), double(std::fabs(r[i]))});
    return p;
}

void Canvas::scale(double g) {
    for (auto& v : l) v = float(v * g);
    for (auto& v : r) v = float(v * g);
}

const double* sineTable() {
    static const std::vector<double> table = [] {
        // The extra entry repeats the start of the turn, so fsin can read table[i + 1] for i =
        // 8191 without a wrap test.
        std::vector<double> t(SINE_TABLE + 1);
        for (int i = 0; i <= SINE_TABLE; ++i) t[size_t(i)] = std::sin(2 * PI * i / SINE_TABLE);
        return t;
    }();
    return table.data();
}

// ---- filters ----

namespace {
// Divides everything by a0, because Biquad::run assumes that coefficient to be 1.
Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}
}  // namespace

Biquad Biquad::lowpass(double f, double q) {
    double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highpass(double f, double q) {
    double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandpass(double f, double q) {
    Biquad b;
    b.setBandpass(f, q);
    return b;
}

// Replaces the coefficients but leaves x1 to y2 alone, so a filter can be retuned while it runs
// without losing its history.
void Biquad::setBandpass(double f, double q) {
    double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    Biquad n = make(a, 0, -a, 1 + a, -2 * c, 1 - a);
    b0 = n.b0;
    b1 = n.b1;
    b2 = n.b2;
    a1 = n.a1;
    a2 = n.a2;
}

// ---- pitches ----

int midiOf(const std::string& note) {
    // Semitones are counted from C, since octave numbers change there; that is why A and B hold
    // the largest values.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // An empty name or one with a wrong first letter becomes 60, C4.
    if (note.empty()) return 60;
    char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 60;
    int semi = base[letter - 'A'];
    size_t i = 1;
    while (i < note.size() && (note[i] == '#' || note[i] == 'b')) semi += note[i++] == '#' ? 1 : -1;
    // Without digits the octave is 4. Bb3 gives 11 - 1 = 10 and 12 * 4 + 10 = 58; C#5 gives 1 + 72
    // = 73.
    int octave = i < note.size() ? std::atoi(note.c_str() + i) : 4;
    return 12 * (octave + 1) + semi;
}

double hz(const std::string& note) { return midiHz(midiOf(note)); }

// ---- voices ----

namespace {

double twoPi(double f, double t) { return 2 * PI * f * t; }

}  // namespace


namespace {
// exp(-t / tau) stepped once per frame.
struct Decay {
    // Multiplying by a constant factor spares an exp per sample. next() returns the value before
    // the step, so the first frame gets 1, and it must be called exactly once a frame to keep
    // time.
    double value = 1, factor;
    explicit Decay(double tau) : factor(std::exp(-1.0 / (tau * RATE))) {}
    double next() {
        double v = value;
        value *= factor;
        return v;
    }
};
}  // namespace

void epiano(Canvas& c, int64_t at, const Note& n, double brightness) {
    const double rel = 0.28;
    // Low notes ring longer: 1.5 seconds at 440 Hz, about 2.4 at 110 Hz, held between 0.5 and 3.
    const double tau = std::clamp(1.5 * std::pow(440.0 / n.freq, 0.35), 0.5, 3.0);
    const int64_t len = frames(n.seconds + rel);
    // The bell partial is at seven times the pitch and is left out from about 2143 Hz up, which
    // keeps it well below half the sample rate.
    const bool tine = n.freq * 7 < 15000;
    Decay body(tau), mod(0.28), tineDecay(0.04);
    for (int64_t i = 0; i < len; ++i) {
        double t = double(i) / RATE;
        double env = rise(t, 0.003) * body.next() * release(t, n.seconds, rel);
        // The modulation index falls from 1.02 to 0.12 times brightness, so the attack is bright
        // and the tail nearly a pure sine.
        double index = brightness * (0.9 * mod.next() + 0.12);
        double w = twoPi(n.freq, t);
        double y = fsin(w + index * fsin(w));
        // Stepped even when the partial is not drawn, so that the decay stays tied to the frame
        // count.
        double td = tineDecay.next();
        if (tine && td > 1e-4) y += 0.07 * brightness * fsin(7 * w) * td;
        c.addPan(at + i, 0.45 * n.velocity * env * y, n.pan);
    }
}

void pad(Canvas& c, int64_t at, const Note& n, double attack, double rel) {
    // Three copies 7 cents apart. At 440 Hz they lie near 438.2, 440 and 441.8 Hz, and their slow
    // beating gives the pad its movement.
    static const double cents[3] = {-7, 0, 7};
    static const double pans[3] = {-0.6, 0, 0.6};
    static const std::array<double, 7> weight = [] {
        std::array<double, 7> w{};
        for (int k = 1; k < 7; ++k) w[size_t(k)] = 1.0 / std::pow(k, 1.7);
        return w;
    }();
    const int64_t len = frames(n.seconds + rel);
    for (int v = 0; v < 3; ++v) {
        const double f = n.freq * std::pow(2.0, cents[v] / 1200.0);
        // Spreads the starting phases so the copies do not begin in step. It comes from the voice
        // and pitch, not from chance, which keeps the output repeatable.
        const double phase0 = 0.37 * v + n.freq * 0.001;
        // Harmonics are added up to the sixth while they stay within 12000 Hz: a 2500 Hz note gets
        // four, because the fifth would be 12500.
        int harmonics = 1;
        while (harmonics < 6 && f * (harmonics + 1) <= 12000) ++harmonics;
        // sin and cos of the phase by a rotating phasor; sin(k x) by the Chebyshev recurrence.
        const double dc = std::cos(2 * PI * f / RATE), ds = std::sin(2 * PI * f / RATE);
        double pc = std::cos(phase0), ps = std::sin(phase0);
        for (int64_t i = 0; i < len; ++i) {
            double t = double(i) / RATE;
            double env = rise(t, attack) * release(t, n.seconds, rel);
            // Starts the recurrence at sin(0) and sin(x). Each step forms sin((k+1)x) = 2 cos(x)
            // sin(kx) - sin((k-1)x), so no sine is looked up per harmonic.
            double prev = 0, cur = ps, y = 0;
            for (int k = 1; k <= harmonics; ++k) {
                y += cur * weight[size_t(k)];
                double next = 2 * pc * cur - prev;
                prev = cur;
                cur = next;
            }
            c.addPan(at + i, 0.12 * n.velocity * env * y, n.pan * 0.3 + pans[v]);
            double nc = pc * dc - ps * ds;
            ps = ps * dc + pc * ds;
            pc = nc;
            // Rounding slowly changes the length of the rotating vector, and with it the loudness,
            // so it is scaled back to 1 every 1024 frames.
            if ((i & 1023) == 1023) {
                double m = 1 / std::sqrt(pc * pc + ps * ps);
                pc *= m;
                ps *= m;
            }
        }
    }
}

void bass(Canvas& c, int64_t at, const Note& n) {
    const double rel = 0.12;
    const int64_t len = frames(n.seconds + rel);
    Decay d(0.25);
    for (int64_t i = 0; i < len; ++i) {
        double t = double(i) / RATE;
        // The level settles from full to 72 percent with a 0.25 second time constant, then holds
        // until the release.
        double env = rise(t, 0.006) * (0.72 + 0.28 * d.next()) * release(t, n.seconds, rel);
        double w = twoPi(n.freq, t);
        double y = fsin(w) + 0.28 * fsin(2 * w) + 0.08 * fsin(3 * w);
        c.addPan(at + i, 0.42 * n.velocity * env * y, n.pan);
    }
}

void flute(Canvas& c, int64_t at, const Note& n) {
    const double rel = 0.2;
    const int64_t len = frames(n.seconds + rel);
    // Seeded from the pitch, so equal notes get equal breath noise.
    Noise noise(uint32_t(n.freq * 1000));
    Biquad breath = Biquad::bandpass(n.freq * 2, 2.0);
    double phase = 0;
    for (int64_t i = 0; i < len; ++i) {
        double t = double(i) / RATE;
        double env = rise(t, 0.07) * release(t, n.seconds, rel);
        // rise() is 0 until 0.3 seconds and 1 from 0.7 on: short notes stay straight, long ones
        // swing by 0.5 percent.
        double vib = 1 + 0.005 * rise(t - 0.3, 0.4) * fsin(twoPi(5.2, t));
        // Summed frame by frame because the frequency varies; frequency times t would let the
        // phase swing more and more as the note goes on.
        phase += 2 * PI * n.freq * vib / RATE;
        double y = fsin(phase) + 0.18 * fsin(2 * phase) + 0.05 * fsin(3 * phase);
        y += 0.06 * breath.run(noise.next());
        c.addPan(at + i, 0.38 * n.velocity * env * y, n.pan);
    }
}

void glock(Canvas& c, int64_t at, const Note& n, double decay) {
    static const double ratio[4] = {1.0, 2.76, 5.40, 8.93};
    static const double amp[4] = {1.0, 0.35, 0.14, 0.05};
    static const double tauScale[4] = {1.0, 0.3, 0.12, 0.06};
    const double tau = 0.8 * decay * std::pow(880.0 / n.freq, 0.4);
    // After 5.5 time constants the level is about 0.4 percent, and the release over the last 15
    // percent takes it to 0 without a click.
    const double total = 5.5 * tau;
    const int64_t len = frames(total);
    // Counts the partials up to 17000 Hz. At 2000 Hz that is three, as the fourth would be 17860.
    int partials = 0;
    while (partials < 4 && n.freq * ratio[partials] <= 17000) ++partials;
    std::vector<Decay> d;
    for (int k = 0; k < partials; ++k) d.emplace_back(tau * tauScale[k]);
    for (int64_t i = 0; i < len; ++i) {
        double t = double(i) / RATE;
        double y = 0;
        for (int k = 0; k < partials; ++k) y += amp[k] * fsin(twoPi(n.freq * ratio[k], t)) * d[size_t(k)].next();
        double env = rise(t, 0.0015) * release(t, total * 0.85, total * 0.15);
        c.addPan(at + i, 0.35 * n.velocity * env * y, n.pan);
    }
}

void marimba(Canvas& c, int64_t at, const Note& n) {
    const double tau = 0.42 * std::pow(440.0 / n.freq, 0.5);
    // A short note is cut 0.6 seconds after its held length instead of ringing for all six time
    // constants: 0.48 seconds held at 440 Hz gives 1.08, not 2.52.
    const double total = std::min(6 * tau, n.seconds + 0.6);
    const int64_t len = frames(total);
    Decay body(tau), over(0.035), click(0.01);
    const bool high = n.freq * 10 < 17000;
    for (int64_t i = 0; i < len; ++i) {
        double t = double(i) / RATE;
        double w = twoPi(n.freq, t);
        double y = fsin(w) * body.next() + 0.22 * fsin(4 * w) * over.next();
        double ck = click.next();
        if (high) y += 0.05 * fsin(10 * w) * ck;
        double env = rise(t, 0.001) * release(t, total * 0.8, total * 0.2);
        c.addPan(at + i, 0.42 * n.velocity * env * y, n.pan);
    }
}

void kick(Canvas& c, int64_t at, double velocity) {
    const double total = 0.42;
    double phase = 0;
    for (int64_t i = 0; i < frames(total); ++i) {
        double t = double(i) / RATE;
        // The pitch drops from 116 Hz towards 46 Hz within a few hundredths of a second, hence the
        // summed phase below.
        double f = 46 + 70 * std::exp(-t / 0.035);
        phase += 2 * PI * f / RATE;
        double env = rise(t, 0.0015) * ring(t, 0.13, total);
        c.addPan(at + i, 0.7 * velocity * env * fsin(phase), 0);
    }
}

void shaker(Canvas& c, int64_t at, double velocity, double pan, Noise& noise) {
    Biquad hp = Biquad::highpass(6500, 0.8);
    const double total = 0.09;
    for (int64_t i = 0; i < frames(total); ++i) {
        double t = double(i) / RATE;
        double env = rise(t, 0.004) * ring(t, 0.022, total);
        c.addPan(at + i, 0.5 * velocity * env * hp.run(noise.next()), pan);
    }
}

void clap(Canvas& c, int64_t at, double velocity, Noise& noise) {
    Biquad bp = Biquad::bandpass(1600, 0.9);
    const double total = 0.25;
    for (int64_t i = 0; i < frames(total); ++i) {
        double t = double(i) / RATE;
        double bursts = 0;
        // Three quick bursts 9 ms apart make the ragged start; the slower 0.05 second decay in the
        // next step is the tail.
        for (double start : {0.0, 0.009, 0.018})
            if (t >= start) bursts += std::exp(-(t - start) / 0.004) * rise(t - start, 0.0008);
        double env = (0.6 * bursts + 0.5 * std::exp(-t / 0.05) * rise(t, 0.02)) * release(t, total * 0.7, total * 0.3);
        c.addPan(at + i, 0.6 * velocity * env * bp.run(noise.next()), 0.1);
    }
}

// ---- reverb ----

namespace {

// A feedback delay of n frames. The old sample is read before its slot is overwritten, and store
// is a lowpass in the loop that makes high tones die sooner. Feedback has to stay below 1 or the
// loop would not die away.
struct Comb {
    std::vector<double> buf;
    size_t idx = 0;
    double store = 0;
    explicit Comb(size_t n) : buf(n, 0.0) {}
    double run(double x, double feedback, double damp) {
        double y = buf[idx];
        store = y * (1 - damp) + store * damp;
        buf[idx] = x + store * feedback;
        if (++idx == buf.size()) idx = 0;
        return y;
    }
};

struct Allpass {
    std::vector<double> buf;
    size_t idx = 0;
    explicit Allpass(size_t n) : buf(n, 0.0) {}
    double run(double x) {
        double b = buf[idx];
        buf[idx] = x + b * 0.5;
        if (++idx == buf.size()) idx = 0;
        return b - x;
    }
};

// Six combs in parallel build the echoes and two allpasses in series smear them. The unequal
// lengths keep the echoes from falling together.
struct Tank {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;
    Tank(int spread) {
        for (int n : {1103, 1201, 1307, 1409, 1493, 1571}) combs.emplace_back(size_t(n + spread));
        for (int n : {509, 401}) passes.emplace_back(size_t(n + spread));
    }
    double run(double x, double feedback, double damp) {
        double y = 0;
        for (auto& cb : combs) y += cb.run(x, feedback, damp);
        for (auto& ap : passes) y = ap.run(y);
        return y;
    }
};

}  // namespace

void reverb(Canvas& c, double wet, double roomSize, double damping) {
    // Both tanks get the same mono input; the 37 extra frames in the right one's delays make the
    // stereo width.
    Tank left(0), right(37);
    // The tanks keep their state between passes and just the last pass is kept, so the loop's
    // beginning already carries the reverb of its end. A plain canvas needs one pass, and its tail
    // stops at the last frame.
    const int passes = c.circular ? 3 : 1;
    const int64_t n = c.size();
    std::vector<float> wl(static_cast<size_t>(n)), wr(static_cast<size_t>(n));
    Biquad lowIn = Biquad::highpass(180, 0.7);  // keep the low end dry and clear
    for (int p = 0; p < passes; ++p) {
        for (int64_t i = 0; i < n; ++i) {
            double x = lowIn.run(0.5 * (c.l[size_t(i)] + c.r[size_t(i)])) * 0.12;
            double yl = left.run(x, roomSize, damping);
            double yr = right.run(x, roomSize, damping);
            if (p == passes - 1) {
                wl[size_t(i)] = float(yl);
                wr[size_t(i)] = float(yr);
            }
        }
    }
    // Added after all passes. Mixing in place earlier would feed the reverb back into its own
    // input.
    for (int64_t i = 0; i < n; ++i) {
        c.l[size_t(i)] += float(wet * wl[size_t(i)]);
        c.r[size_t(i)] += float(wet * wr[size_t(i)]);
    }
}

void fadeEdges(Canvas& c, double inSeconds, double outSeconds) {
    const int64_t n = c.size();
    // Clamped to the canvas, so a fade longer than the sound cannot run outside it. Where the two
    // fades overlap, both gains apply.
    const int64_t fi = std::min(n, frames(inSeconds)), fo = std::min(n, frames(outSeconds));
    for (int64_t i = 0; i < fi; ++i) {
        float g = float(rise(double(i) / RATE, inSeconds));
        c.l[size_t(i)] *= g;
        c.r[size_t(i)] *= g;
    }
    for (int64_t i = 0; i < fo; ++i) {
        float g = float(rise(double(i) / RATE, outSeconds));
        // Runs backwards from the last frame, which gets gain 0.
        c.l[size_t(n - 1 - i)] *= g;
        c.r[size_t(n - 1 - i)] *= g;
    }
}

}  // namespace sg
