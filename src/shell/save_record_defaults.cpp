#include "shell/save_record_defaults.h"

#include "persistence/my_file_object.h"

using plat::Value;

namespace save_record {

namespace {
// An array with entries 1..n set to `v` (entry 0 holds nothing).
Value perCharacter(int n, const Value& v) {
    Value a = Value::array();
    for (int c = 1; c <= n; ++c) a[c] = v;
    return a;
}
}  // namespace

void writeFirstRunDefaults(Value& record, int n) {
    Value& r = record;
    r["ini"] = 1;
    r["review"] = 0;
    r["pushNg"] = 0;
    r["soundNg"] = 0;
    r["op"] = 0;
    r["tutEnd"] = Value::list({0, 0, 0, 0, 0, 0});
    Value names = Value::array();
    names[1] = DEFAULT_FAMILY_NAME;
    names[2] = DEFAULT_GIVEN_NAME;
    r["playerName"] = std::move(names);
    r["zenkaiDoga"] = -1.0;
    r["tickeSu"] = 0;
    r["chSinkoudoArray"] = perCharacter(n, 0);
    r["shSinkoudoArray"] = perCharacter(n, 0);
    r["chInitFlgArray"] = perCharacter(n, 0);
    r["hensinTimeStampArray"] = perCharacter(n, 0.0);
    r["otoTimeArray"] = perCharacter(n, 0.0);
    Value order = Value::array();
    for (int c = 1; c <= n; ++c) order[c] = c;
    r["lineOrderArray"] = order;
    r["talkOrderArray"] = order;
    // Entry 0 = 1 makes the first row use message variant 1; rows 1-40 not answered yet.
    Value log = Value::array();
    log[0] = 1;
    for (int row = 1; row <= 40; ++row) log[row] = 0;
    r["shuResLog"] = perCharacter(n, log);
    r["ch_sinkoudo_tsArray"] = perCharacter(n, Value::array());
    r["sh_sinkoudo_tsArray"] = perCharacter(n, Value::array());
    r["hensin_delayTime"] = perCharacter(n, 0);
    r["timeline_delayTime"] = perCharacter(n, -1);
    r["timeLineData"] = Value::array();
    r["newMsgSu"] = perCharacter(n, 0);
    r["gameOverNoArray"] = perCharacter(n, 0);
    r["charTokuten"] = perCharacter(n, 0);
    Value endings = Value::array();
    for (int e = 1; e <= 6; ++e) endings[e] = 0;
    r["charEndComp"] = perCharacter(n, endings);
    r["charProf"] = perCharacter(n, 0);
    r["ch_sinkoudo_tsHokanArray"] = perCharacter(n, Value::array());
    r["ch_kivet"] = perCharacter(n, 1);
    r["fastStartTimeArray"] = perCharacter(n, 0.0);
    r["ticketSiyoArray"] = perCharacter(n, 0);
}

bool applyFirstRunDefaults(MyFileObject& so, int n) {
    if (so.data.get("ini").asInt() != 0) return false;
    writeFirstRunDefaults(so.data, n);
    so.flush();
    return true;
}

}  // namespace save_record
