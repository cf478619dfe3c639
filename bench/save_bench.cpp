// Encoding and decoding a late-game save record: six men with 39 rows of stamps and replies each
// and 60 timeline entries. A flush encodes the whole record on the game's thread, so an encode
// must stay far below a frame (goal: under 0.5 ms on one core).
#include <benchmark/benchmark.h>

#include "../tests/persistence/late_game_record.h"
#include "platform/amf3.h"

namespace {

const plat::Value& record() {
    static const plat::Value r = save_test::lateGameRecord(39, 60);
    return r;
}

void BM_EncodeLateGameRecord(benchmark::State& state) {
    const plat::Value& r = record();
    std::string out;
    for (auto _ : state) {
        out.clear();
        plat::amf3::encodeAppend(r, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_EncodeLateGameRecord)->Unit(benchmark::kMicrosecond);

void BM_DecodeLateGameRecord(benchmark::State& state) {
    const std::string bytes = plat::amf3::encode(record());
    for (auto _ : state) {
        plat::amf3::DecodeResult r = plat::amf3::decode(bytes);
        benchmark::DoNotOptimize(r.value);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeLateGameRecord)->Unit(benchmark::kMicrosecond);

void BM_CloneLateGameRecord(benchmark::State& state) {
    const plat::Value& r = record();
    for (auto _ : state) {
        plat::Value copy = r.clone();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CloneLateGameRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
