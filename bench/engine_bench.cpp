// The conversation engine on the game's own scripts, late in the game: six men each waiting for
// his next row, one talk open, 60 timeline posts. The delivery check runs every frame, the talk
// list refresh after every change; both must stay a small part of a 41.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/conversation_engine.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/file_storage.h"
#include "shell/save_record_defaults.h"
#include "story/tables.h"
#include "story/text_manager.h"

namespace {

class TalkOpen final : public ConversationHost {
public:
    int openPop() const override { return KAIWA_POP; }
    int tantouNo() const override { return 1; }
};

// Members are built in the order declared: text takes appData's address and tables takes text's,
// so those three must stay in this order. The engine comes last, so it is destroyed before the
// record, clock and host it was given.
struct LateGame {
    plat::FakeClock clock;
    plat::DirAppData appData{std::filesystem::path(TOVELIA_SOURCE_DIR)};
    TextManager text{&appData};
    Tables tables{&text, false};
    plat::Value record = plat::Value::object();
    TalkOpen host;
    std::unique_ptr<ConversationEngine> engine;

    // `row` is how far each of the six men's talks has come; sent and answered progress are set
    // equal, so no row is left unanswered.
    explicit LateGame(int row) {
        text.addGameFiles();
        // The tables draw on `text`, so its files are added first.
        tables.prepareAll();
        save_record::writeFirstRunDefaults(record);
        const double now = static_cast<double>(clock.nowMs());
        for (int c = 1; c <= 6; ++c) {
            record[savekey::chInitFlgArray][c] = 1;
            record[savekey::chSinkoudoArray][c] = row;
            record[savekey::shSinkoudoArray][c] = row;
            record[savekey::hensinTimeStampArray][c] = now - 10'000;
            record[savekey::hensin_delayTime][c] = 3600;
            // Rows count from 1, so slot 0 is not written here.
            for (int r = 1; r <= row; ++r) {
                // Replies cycle through 1 to 3: row 1 gets 2, row 2 gets 3, row 3 gets 1.
                record[savekey::shuResLog][c][r] = 1 + r % 3;
                ClockStamp s{12, r % 60, 0, 6, 1};
                record[savekey::ch_sinkoudo_tsArray][c][r] = s.toValue();
                record[savekey::sh_sinkoudo_tsArray][c][r] = s.toValue();
            }
        }
        // Each man gets ten posts, on rows 3 to 12: i = 0 is man 1, row 3, and i = 59 is man 6,
        // row 12. The minutes run from 12:10 to 12:49 and start over at i = 40.
        for (int i = 0; i < 60; ++i) {
            plat::Value e = plat::Value::array();
            e[0] = 1 + i % 6;
            e[1] = 3 + i / 6;
            e[2] = "12:" + std::to_string(10 + i % 40);
            e[3] = 0;
            record[savekey::timeLineData].push(std::move(e));
        }
        engine = std::make_unique<ConversationEngine>(record, tables, clock, host);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    LateGame g(20);
    for (auto _ : state) {
        // One millisecond per pass, so time moves far slower than in real frames.
        g.clock.advance(1);
        g.engine->updatePlayTimer();
        g.engine->henshin_check();
        g.engine->kobetu_hensin_check();
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_TalkListRefresh(benchmark::State& state) {
    LateGame g(20);
    for (auto _ : state) benchmark::DoNotOptimize(g.engine->talkListRows(6));
}
BENCHMARK(BM_TalkListRefresh)->Unit(benchmark::kMicrosecond);

void BM_TalkLogOf39Rows(benchmark::State& state) {
    // Man 1 is also the one whose talk the host reports as open.
    LateGame g(39);
    for (auto _ : state) benchmark::DoNotOptimize(g.engine->kobetu_log(1));
}
BENCHMARK(BM_TalkLogOf39Rows)->Unit(benchmark::kMicrosecond);

void BM_TimelineOf60Posts(benchmark::State& state) {
    // Row 20 lies past the last row the posts refer to, 12.
    LateGame g(20);
    for (auto _ : state) benchmark::DoNotOptimize(g.engine->timeLine_reload(true));
}
BENCHMARK(BM_TimelineOf60Posts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
