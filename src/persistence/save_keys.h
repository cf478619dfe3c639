#pragma once
// Every key of the save record, named once. The record is a free-form value tree in which a key
// that was never written reads as 0, so a misspelt key would fail silently; code names keys only
// through these constants, and a misspelling becomes a compile error.
//
// The order is the record's own: the first-run defaults in the order they are written, then the
// keys other parts of the game create later.
namespace savekey {

// ---- first-run defaults, in their order ----
inline constexpr const char* ini = "ini";                          // 1 once the defaults are written
inline constexpr const char* review = "review";                    // 1 once the review page was opened
inline constexpr const char* pushNg = "pushNg";                    // notifications: 0 on, 1 off
inline constexpr const char* soundNg = "soundNg";                  // sound: 0 on, 1 off
inline constexpr const char* op = "op";                            // 1 once a first man was picked
inline constexpr const char* tutEnd = "tutEnd";                    // one-time hint flags [0..5]
inline constexpr const char* playerName = "playerName";            // [1] family, [2] given name
inline constexpr const char* zenkaiDoga = "zenkaiDoga";            // last rewarded video (ms), -1 none
inline constexpr const char* tickeSu = "tickeSu";                  // tickets owned
inline constexpr const char* chSinkoudoArray = "chSinkoudoArray";  // his last delivered row
inline constexpr const char* shSinkoudoArray = "shSinkoudoArray";  // her last answered row
inline constexpr const char* chInitFlgArray = "chInitFlgArray";    // 1 once his talk has begun
inline constexpr const char* hensinTimeStampArray = "hensinTimeStampArray";  // her latest reply (ms)
inline constexpr const char* otoTimeArray = "otoTimeArray";        // his unread message's delivery (ms)
inline constexpr const char* lineOrderArray = "lineOrderArray";    // order in which the men begin
inline constexpr const char* talkOrderArray = "talkOrderArray";    // talk list order, newest first
inline constexpr const char* shuResLog = "shuResLog";              // reply chosen (1-3) per row
inline constexpr const char* ch_sinkoudo_tsArray = "ch_sinkoudo_tsArray";  // his rows' shown stamps
inline constexpr const char* sh_sinkoudo_tsArray = "sh_sinkoudo_tsArray";  // her replies' stamps
inline constexpr const char* hensin_delayTime = "hensin_delayTime";        // seconds to his next message
inline constexpr const char* timeline_delayTime = "timeline_delayTime";    // seconds to his post, -1 none
inline constexpr const char* timeLineData = "timeLineData";        // every timeline post, oldest first
inline constexpr const char* newMsgSu = "newMsgSu";                // unread count on his talk row
inline constexpr const char* gameOverNoArray = "gameOverNoArray";  // route state 0 running .. 5 happy
inline constexpr const char* charTokuten = "charTokuten";          // his score
inline constexpr const char* charEndComp = "charEndComp";          // endings collected [1..6]
inline constexpr const char* charProf = "charProf";                // 1 once his profile was shown
inline constexpr const char* ch_sinkoudo_tsHokanArray = "ch_sinkoudo_tsHokanArray";  // due stamps
inline constexpr const char* ch_kivet = "ch_kivet";                // his interest indicator 1-3
inline constexpr const char* fastStartTimeArray = "fastStartTimeArray";  // her first reply (ms)
inline constexpr const char* ticketSiyoArray = "ticketSiyoArray";  // 1 while a ticket's hint shows

// ---- written later by other parts of the game ----
inline constexpr const char* install = "install";                  // 1 once the install report landed
inline constexpr const char* lastAppData = "lastAppData";          // last suspend or exit (s)
inline constexpr const char* pushFlg = "pushFlg";                  // 1 once push registration began
inline constexpr const char* oldSharedObjectDataConvertedFlg = "oldSharedObjectDataConvertedFlg";

// ---- the ad NG list's own record ----
inline constexpr const char* ngArray = "ngArray";

}  // namespace savekey
