#pragma once
// What the conversation engine needs from the game scene around it: a few questions about what is
// on screen, and the calls through which it reports what the display must show. The game scene
// implements it (forwarding the talk's calls to its KobetuTalk); tests implement it to record.
// Every call has an empty default, so a host fills only what it shows.
#include <string>

#include "engine/conversation_types.h"

class ConversationHost {
public:
    // The game scene's tab ids (`_open_pop`).
    static constexpr int FRIEND_POP = 1;
    static constexpr int TARK_POP = 2;
    static constexpr int TIME_POP = 3;
    static constexpr int OSUSUME_POP = 4;
    static constexpr int DOGA_POP = 5;
    static constexpr int KAIWA_POP = 6;
    static constexpr int SETTEI_POP = 7;

    virtual ~ConversationHost() = default;

    // ---- questions ----
    // The open tab; KAIWA_POP while a talk is open.
    virtual int openPop() const { return TARK_POP; }
    // The talk screen's character (`tantouNo`), 0 before any talk was opened.
    virtual int tantouNo() const { return 0; }
    // No ending sequence is running (banners wait while one runs).
    virtual bool endingIdle() const { return true; }

    // ---- game scene ----
    // The talk list should be refreshed (the scene does it only while the list is the open tab;
    // the rows come from ConversationEngine::talkListRows).
    virtual void _reload() {}
    // A row for c joins the talk list: his conversation has begun.
    virtual void newList(int /*c*/) {}
    // The banner for his delivered message: handle name + ":" + text.
    virtual void _TK_info(int /*c*/, const std::string& /*text*/) {}
    // The banner for his new timeline post.
    virtual void _TL_info(int /*c*/) {}
    // A post was published while the timeline is the open tab: rebuild it (timeLine_reload).
    virtual void timeLineChanged() {}
    // His route ended in a bad ending: the ending sequence takes over.
    virtual void endMotion_start(int /*c*/) {}

    // ---- the open talk ----
    // Append his message; live = it arrives now (sound, one-second follow-ups), else a rebuild.
    virtual void writeCharTxt(const CharMessage& /*msg*/, bool /*live*/) {}
    // Append her reply, "未読" when live.
    virtual void writeShuTxt(const ShuReply& /*reply*/, bool /*live*/) {}
    // Every reply bubble shows "既読".
    virtual void all_kidoku() {}
    // The countdown: seconds left and the whole wait (both with the urges taken off).
    virtual void time_update(double /*left*/, double /*total*/) {}
    // Close the reply panel (the talk's `_input_open()` without a tap).
    virtual void closeReplyPanel() {}
    // The interest indicator; bad = 1 for the warning variant.
    virtual void kivetChange(int /*level*/, int /*bad*/ = 0) {}
    // The gauge animation after a choice, and the points it shows.
    virtual void upMotion_start() {}
    virtual void setAddPoint(int /*points*/) {}
    // Urge hearts still flying are recalled (they no longer count).
    virtual void recallHearts() {}
    // The bad-end warning for the new row; firstEver starts tutorial page 4 one second later.
    virtual void badWarning(bool /*firstEver*/) {}
    // The talk's `endNo`: 1-3 bad, 4 normal, 5 happy.
    virtual void setEndNo(int /*endNo*/) {}
};
