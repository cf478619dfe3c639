// tovelia-soundgen: writes every sound of the game as a 44.1 kHz 16-bit stereo WAV file.
//   tovelia-soundgen <output folder> [--report]
// --report prints levels and, for the music, how smoothly each loop joins itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/wav.h"
#include "sounds.h"

namespace fs = std::filesystem;

namespace {

// Turns the catalogue into WAV files. main starts one task per entry; each makes its canvas and
// passes it to render, which scales it and converts it to 16-bit samples through toPcm. main then
// collects the results in order, and writeFile puts each in place by way of a temporary file. With
// --report, the samples just written are also measured.
int16_t toPcm(double v) {
    long s = std::lround(v * 32767.0);
    // The range is symmetric, so -32768 is never produced.
    return int16_t(std::clamp<long>(s, -32767, 32767));
}

// The recording: the start offset's silence, then the normalised canvas.
plat::SoundData render(const sg::SoundEntry& entry, sg::Canvas canvas) {
    double peak = canvas.peak();
    // A silent canvas is left alone, as scaling it would divide by zero.
    if (peak > 0) canvas.scale(entry.peak / peak);
    plat::SoundData out;
    out.sampleRate = sg::RATE;
    out.channels = 2;
    const int64_t silence = out.frameAtMs(entry.startMs);
    // Samples are interleaved left and right, hence two per frame.
    out.samples.assign(size_t(2 * silence), 0);
    out.samples.reserve(size_t(2 * (silence + canvas.size())));
    for (int64_t i = 0; i < canvas.size(); ++i) {
        out.samples.push_back(toPcm(canvas.l[size_t(i)]));
        out.samples.push_back(toPcm(canvas.r[size_t(i)]));
    }
    return out;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        // Also fails when the file could not be opened. The block closes the stream before the
        // rename, so the data is flushed by then.
        if (!f.write(bytes.data(), std::streamsize(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

void report(const sg::SoundEntry& entry, const plat::SoundData& s) {
    const int64_t n = s.frames();
    const int64_t start = s.frameAtMs(entry.startMs);
    int peak = 0;
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
    auto at = [&](int64_t f, int c) { return int(s.samples[size_t(f * 2 + c)]); };
    // A silent sound counts as peak 1, which prints about -90.3 dBFS instead of the logarithm of
    // zero.
    std::printf("%-15s %6.2f s  peak %6.1f dBFS  first %d last %d", entry.name, double(n) / s.sampleRate,
                20 * std::log10(std::max(1, peak) / 32767.0), at(start, 0), at(n - 1, 0));
    if (entry.music) {
        // The loop turns from the last frame back to the first frame after the silence.
        double maxStep = 0, sumSq = 0;
        int64_t count = 0;
        // Begins one frame after the start because each step looks back at the previous frame.
        for (int64_t f = start + 1; f < n; ++f)
            for (int c = 0; c < 2; ++c) {
                double d = at(f, c) - at(f - 1, c);
                maxStep = std::max(maxStep, std::fabs(d));
                sumSq += d * d;
                ++count;
            }
        // The jump at the loop point, on the worse side. A smooth loop has a join step close to
        // the rms step.
        double join = std::max(std::abs(at(start, 0) - at(n - 1, 0)), std::abs(at(start, 1) - at(n - 1, 1)));
        auto rms = [&](int64_t from, int64_t len) {
            double a = 0;
            for (int64_t f = from; f < from + len; ++f) a += double(at(f, 0)) * at(f, 0);
            return std::sqrt(a / double(len));
        };
        // A twentieth of a second, 2205 frames at 44.1 kHz. The music must be at least this long
        // after its silence.
        int64_t w = s.sampleRate / 20;
        std::printf("  join step %.0f (rms step %.0f, max step %.0f)  level end/start %.2f",
                    join, std::sqrt(sumSq / double(count)), maxStep, rms(n - w, w) / rms(start, w));
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [--report]\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    const bool wantReport = argc > 2 && std::string(argv[2]) == "--report";
    std::error_code ec;
    // An existing folder is fine; one that cannot be made shows up as a failed write below.
    fs::create_directories(dir, ec);
    // Each sound is made on its own thread; the files are written in catalogue order.
    const auto& entries = sg::catalogue();
    // The futures must be kept: one from std::async waits in its destructor, so dropping it would
    // make the sounds one after another.
    std::vector<std::future<plat::SoundData>> made;
    for (const auto& entry : entries)
        made.push_back(std::async(std::launch::async, [&entry] {
            return render(entry, entry.music ? sg::makeMusic(entry.name) : sg::makeEffect(entry.name));
        }));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Waits for this sound if it is not ready and rethrows anything its task threw.
        plat::SoundData sound = made[i].get();
        const fs::path file = dir / (std::string(entries[i].name) + ".wav");
        if (!writeFile(file, plat::encodeWav(sound))) {
            std::fprintf(stderr, "tovelia-soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        if (wantReport) report(entries[i], sound);
    }
    return 0;
}
