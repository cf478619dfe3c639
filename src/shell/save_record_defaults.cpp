/*
 * Fills a new save record with its starting values and flushes it once. The stored ini entry
 * decides whether this happens: a non-zero value leaves the record untouched, and writing the
 * defaults sets it to 1, so the next start skips the work. Per-character data lies in arrays
 * indexed from 1, so a character's number is its index.
 */
#include "shell/save_record_defaults.h"

#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"

using plat::Value;

namespace save_record {

namespace {
// An array with entries 1..n set to `v` (entry 0 holds nothing).
Value perCharacter(int n, const Value& v) {
    Value a = Value::array();
    // With n = 3 this fills a[1], a[2] and a[3]; with n = 0 the array stays empty.
    for (int c = 1; c <= n; ++c) a[c] = v;
    return a;
}
}  // namespace

void writeFirstRunDefaults(Value& record, int n) {
    Value& r = record;
    r[savekey::ini] = 1;
    r[savekey::review] = 0;
    r[savekey::pushNg] = 0;
    r[savekey::soundNg] = 0;
    r[savekey::op] = 0;
    r[savekey::tutEnd] = Value::list({0, 0, 0, 0, 0, 0});
    Value names = Value::array();
    names[1] = DEFAULT_FAMILY_NAME;
    names[2] = DEFAULT_GIVEN_NAME;
    r[savekey::playerName] = std::move(names);
    r[savekey::zenkaiDoga] = -1.0;
    r[savekey::tickeSu] = 0;
    r[savekey::chSinkoudoArray] = perCharacter(n, 0);
    r[savekey::shSinkoudoArray] = perCharacter(n, 0);
    r[savekey::chInitFlgArray] = perCharacter(n, 0);
    r[savekey::hensinTimeStampArray] = perCharacter(n, 0.0);
    r[savekey::otoTimeArray] = perCharacter(n, 0.0);
    Value order = Value::array();
    // Characters start in numeric order: n = 6 gives 1, 2, 3, 4, 5, 6.
    for (int c = 1; c <= n; ++c) order[c] = c;
    r[savekey::lineOrderArray] = order;
    r[savekey::talkOrderArray] = order;
    // Entry 0 = 1 makes the first row use message variant 1; rows 1-40 not answered yet.
    Value log = Value::array();
    log[0] = 1;
    for (int row = 1; row <= 40; ++row) log[row] = 0;
    r[savekey::shuResLog] = perCharacter(n, log);
    r[savekey::ch_sinkoudo_tsArray] = perCharacter(n, Value::array());
    r[savekey::sh_sinkoudo_tsArray] = perCharacter(n, Value::array());
    r[savekey::hensin_delayTime] = perCharacter(n, 0);
    r[savekey::timeline_delayTime] = perCharacter(n, -1);
    r[savekey::timeLineData] = Value::array();
    r[savekey::newMsgSu] = perCharacter(n, 0);
    r[savekey::gameOverNoArray] = perCharacter(n, 0);
    r[savekey::charTokuten] = perCharacter(n, 0);
    Value endings = Value::array();
    // The 6 here counts endings and does not follow n, although the default character count is
    // also 6.
    for (int e = 1; e <= 6; ++e) endings[e] = 0;
    r[savekey::charEndComp] = perCharacter(n, endings);
    r[savekey::charProf] = perCharacter(n, 0);
    r[savekey::ch_sinkoudo_tsHokanArray] = perCharacter(n, Value::array());
    r[savekey::ch_kivet] = perCharacter(n, 1);
    r[savekey::fastStartTimeArray] = perCharacter(n, 0.0);
    r[savekey::ticketSiyoArray] = perCharacter(n, 0);
}

bool applyFirstRunDefaults(MyFileObject& so, int n) {
    // This test has to come before the write, which overwrites existing keys and would reset the
    // player's progress at each start.
    if (so.data.get(savekey::ini).asInt() != 0) return false;
    writeFirstRunDefaults(so.data, n);
    // Flushed only after every key is set, so this flush does not store ini = 1 without the other
    // defaults.
    so.flush();
    return true;
}

}  // namespace save_record
