/*
 * Fills a record on top of the first-run defaults, computing the added values from loop indices
 * and fixed numbers, with no clock and no random source. The defaults have to be written first,
 * because later assignments replace some of them. Rows and men count from 1, while the timeline is
 * a plain list in order.
 */
#pragma once
// A save record as it looks late in the game: the first-run defaults, then six men with 39 rows
// each (his and her stamps, due stamps, replies) and 60 timeline entries.
#include <cstdint>
#include <string>

#include "platform/value.h"
#include "shell/save_record_defaults.h"

namespace save_test {

// Minute and second are numbers from 10 up but texts below that, so 9:05:30 on 2 April is stored
// as 9, "05", 30, 4, 2 in slots 1 to 5. Slot 0 is not set.
inline plat::Value clockStamp(int hour, int minute, int second, int month, int day) {
    auto twoDigits = [](int v) {
        if (v >= 10) return plat::Value(v);
        char text[3] = {'0', char('0' + v), 0};  // "05" (v is 0-9 here)
        return plat::Value(text);
    };
    plat::Value s = plat::Value::array();
    s[1] = hour;
    s[2] = twoDigits(minute);
    s[3] = twoDigits(second);
    s[4] = month;
    s[5] = day;
    return s;
}

inline plat::Value lateGameRecord(int rows = 39, int timelineEntries = 60) {
    plat::Value r = plat::Value::object();
    save_record::writeFirstRunDefaults(r);
    r["op"] = 1;
    r["tickeSu"] = 3;
    r["zenkaiDoga"] = 1712345678901.0;
    r["playerName"][1] = "さくらい";
    r["playerName"][2] = "みお";
    for (int i = 0; i < 6; ++i) r["tutEnd"][i] = 1;
    const double base = 1712000000000.0;
    for (int c = 1; c <= 6; ++c) {
        r["chSinkoudoArray"][c] = rows;
        r["shSinkoudoArray"][c] = rows;
        r["chInitFlgArray"][c] = 1;
        r["hensinTimeStampArray"][c] = base + c * 3'600'000.0 + 123;
        r["otoTimeArray"][c] = base + c * 3'600'000.0 + 4567;
        r["fastStartTimeArray"][c] = base - c * 86'400'000.0;
        r["hensin_delayTime"][c] = 600 + c;
        r["charTokuten"][c] = 180 + 10 * c;
        r["ch_kivet"][c] = 1 + c % 3;
        r["newMsgSu"][c] = c % 4;
        r["gameOverNoArray"][c] = c == 2 ? 4 : 0;
        r["charEndComp"][c][2] = 1;
        plat::Value& log = r["shuResLog"][c];
        plat::Value& his = r["ch_sinkoudo_tsArray"][c];
        plat::Value& hers = r["sh_sinkoudo_tsArray"][c];
        plat::Value& due = r["ch_sinkoudo_tsHokanArray"][c];
        for (int row = 1; row <= rows; ++row) {
            log[row] = 1 + (row + c) % 3;
            // Man 1, row 1 gets minute 8 and second 13: his stamp is 2:08:13, hers 3:11:13 and the
            // due one 2:08:14. Each part wraps by itself, without a carry to the next.
            int minute = (row * 7 + c) % 60, second = (row * 13) % 60;
            his[row] = clockStamp((row + c) % 24, minute, second, 4, 1 + row % 28);
            hers[row] = clockStamp((row + c + 1) % 24, (minute + 3) % 60, second, 4, 1 + row % 28);
            due[row] = clockStamp((row + c) % 24, minute, (second + 1) % 60, 4, 1 + row % 28);
        }
    }
    plat::Value& timeline = r["timeLineData"];
    for (int i = 0; i < timelineEntries; ++i) {
        int minute = (i * 11) % 60;
        std::string at = std::to_string(8 + i % 14) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
        // Only entries from number 55 on carry a moment, the last five at the default length; the
        // others hold 0.
        timeline.push(plat::Value::list({1 + i % 6, 5 + i % 30, at, i >= 55 ? plat::Value(base + i * 1000.0) : plat::Value(0)}));
    }
    r["install"] = 1;
    r["lastAppData"] = 1712345678;
    return r;
}

}  // namespace save_test
