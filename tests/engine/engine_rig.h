#pragma once
// A game scene without a window around the conversation engine: the fake clock, the save store
// on temporary storage with the first-run defaults, fixture scripts from tests/fixtures/engine,
// and a host that records what the display would be told. frame() runs the engine's part of the
// game scene's frame in its order: the clock, the reply she tapped, the delivery check, the open
// talk's check, the flush.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversation_engine.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/storage.h"
#include "shell/save_record_defaults.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "support/test_runtime.h"

namespace engine_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TOVELIA_FIXTURES) + "/engine/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The data files, held in memory: scripts are chosen per man by each test.
class Files final : public plat::AppData {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& rel) const override { return files.count(rel) != 0; }
    std::string pathOf(const std::string&) const override { return {}; }
};

// Records the display's side of the engine.
class Host final : public ConversationHost {
public:
    int pop = TARK_POP;
    int talk = 0;
    bool idle = true;
    std::vector<CharMessage> his;   // live appends of his messages
    std::vector<ShuReply> hers;     // live appends of her replies
    std::vector<std::pair<int, std::string>> talkBanners;
    std::vector<int> timelineBanners;
    std::vector<int> endMotions;
    std::vector<int> newLists;
    std::vector<int> addPoints;
    int kidoku = 0, reloads = 0, timelineChanges = 0, warnings = 0, firstWarnings = 0;
    int lastEndNo = 0;
    std::optional<std::pair<double, double>> countdown;

    int openPop() const override { return pop; }
    int tantouNo() const override { return talk; }
    bool endingIdle() const override { return idle; }
    std::function<void()> onReload;  // what the game scene's talk list does on a refresh
    void _reload() override {
        ++reloads;
        if (onReload) onReload();
    }
    void newList(int c) override { newLists.push_back(c); }
    void _TK_info(int c, const std::string& text) override { talkBanners.emplace_back(c, text); }
    void _TL_info(int c) override { timelineBanners.push_back(c); }
    void timeLineChanged() override { ++timelineChanges; }
    void endMotion_start(int c) override { endMotions.push_back(c); }
    void writeCharTxt(const CharMessage& m, bool live) override {
        if (live) his.push_back(m);
    }
    void writeShuTxt(const ShuReply& r, bool live) override {
        if (live) hers.push_back(r);
    }
    void all_kidoku() override { ++kidoku; }
    void time_update(double left, double total) override { countdown = {left, total}; }
    void setAddPoint(int p) override { addPoints.push_back(p); }
    void badWarning(bool first) override {
        ++warnings;
        if (first) ++firstWarnings;
    }
    void setEndNo(int e) override { lastEndNo = e; }
};

class Rig {
public:
    testing_rt::TestRuntime rt;
    Files files;
    TextManager text{&files};
    Tables tables{&text, false};
    std::unique_ptr<MyFileObject> so;
    Host host;
    std::unique_ptr<ConversationEngine> engine;
    int flushes = 0;

    // scripts: the fixture file of each man's story, from man 1 on.
    explicit Rig(std::vector<std::string> scripts = {"ten_rows.txt"}) {
        addFile("char_data.txt", fixture("char_data.txt"));
        addFile("endName.txt", fixture("endName.txt"));
        for (size_t i = 0; i < scripts.size(); ++i)
            addFile("char_story" + std::to_string(i + 1) + ".txt", fixture(scripts[i]));
        so = std::make_unique<MyFileObject>("kivet", rt.storage(), rt.clock);
        save_record::writeFirstRunDefaults(so->data);
        build();
    }

    plat::Value& data() { return so->data; }
    ConversationEngine& e() { return *engine; }

    void addFile(const std::string& name, const std::string& content) {
        files.files["textfile/" + name] = content;
        text.addFile(name);
    }

    // A new game scene on the same record.
    void build() { engine = std::make_unique<ConversationEngine>(so->data, tables, rt.clock, host); }

    // One frame of the game scene, with the reply she tapped in it (0: none).
    void frame(int select = 0) {
        debt_ += testing_rt::TestRuntime::kFrameMs;
        const auto whole = static_cast<int64_t>(debt_);
        debt_ -= static_cast<double>(whole);
        rt.clock.advance(whole);
        step(select);
    }
    void step(int select = 0) {
        engine->updatePlayTimer();
        if (select != 0 && host.pop == ConversationHost::KAIWA_POP) engine->hensin_kettei(select);
        engine->henshin_check();
        if (host.pop == ConversationHost::KAIWA_POP) engine->kobetu_hensin_check();
        if (engine->flush_shite) {
            engine->flush_shite = false;
            ++flushes;
        }
    }
    void runSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 24 + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs frames until `done` holds (at most `limit` seconds); answers whether it did.
    template <class F>
    bool runUntil(F done, double limit = 3600) {
        for (int i = 0; i < static_cast<int>(limit * 24); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The talk of c is opened as the game scene opens it: the log from the record, then the
    // waiting message delivered live.
    void openTalk(int c) {
        host.pop = ConversationHost::KAIWA_POP;
        host.talk = c;
        if (engine->kobetu_opensWithDelivery(c)) engine->nextTalk();
    }
    void closeTalk() { host.pop = ConversationHost::TARK_POP; }

    int ch(int c) const { return engine->chSinkoudo(c); }
    int sh(int c) const { return engine->shSinkoudo(c); }
    int64_t num(const char* key, int c) const { return std::as_const(so->data).get(key).get(c).asInt(); }
    double real(const char* key, int c) const { return std::as_const(so->data).get(key).get(c).asNumber(); }
    std::optional<ClockStamp> stamp(const char* key, int c, int row) const {
        return ClockStamp::fromValue(std::as_const(so->data).get(key).get(c).get(row));
    }

    // Timeline posts in the record.
    int posts() const { return static_cast<int>(std::as_const(so->data).get(savekey::timeLineData).count()); }

    // Her turn in the open talk: his row is in and unanswered.
    bool herTurn(int c) const {
        return ch(c) > sh(c) && real(savekey::hensinTimeStampArray, c) == 0 && engine->routeState(c) == 0;
    }
    // With the talk of c open, waits for his row and answers it with `select`.
    void answer(int c, int select) {
        if (host.pop != ConversationHost::KAIWA_POP || host.talk != c) openTalk(c);
        ASSERT_TRUE(runUntil([&] { return herTurn(c); })) << "his row " << ch(c) + 1 << " never came";
        frame(select);
    }

    // Closes the game with the record saved, keeps it closed for `seconds`, starts it again.
    void restart(double seconds) {
        so->flush();
        rt.settleWrites();
        engine.reset();
        so.reset();
        rt.clock.advance(static_cast<int64_t>(seconds * 1000));
        rt.clock.restartCounter();
        so = std::make_unique<MyFileObject>("kivet", rt.storage(), rt.clock);
        host = Host{};
        build();
    }

    // The local wall-clock stamp of a moment.
    ClockStamp stampOf(int64_t ms) const {
        const plat::LocalParts p = rt.clock.localParts(ms);
        return ClockStamp{p.hour, p.minute, p.second, p.month, p.day};
    }

private:
    double debt_ = 0;
};

}  // namespace engine_test
