/*
 * Wraps two popups of different interfaces in the single TalkSidePopup interface. Each adapter
 * creates and holds its popup, moves it to the origin before opening it and forwards the per-frame
 * and removal calls. Hiding moves the popup far to the side, so a popup has to be reopened through
 * _open to return to its place.
 */
#include "game/talk_side_popups.h"

#include "scenes/kakera_pop.h"
#include "scenes/reset_pop.h"

namespace {

class ResetSide final : public TalkSidePopup {
public:
    explicit ResetSide(SceneContext& ctx) : pop_(plat::make<ResetPop>(ctx)) {}
    plat::DisplayObject& view() override { return *pop_; }
    void _open(int chara, int) override {
        // Back from where hide() parked it, over the whole display.
        pop_->x = 0;
        pop_->y = 0;
        pop_->_open(chara);
    }
    void _loop() override { pop_->_loop(); }
    // The answer stays set until clearYes() resets it, so a caller that polls yes() has to clear
    // it after acting.
    bool yes() const override { return pop_->_is_ok == 1; }
    void clearYes() override { pop_->_is_ok = 0; }
    void hide() override {
        pop_->visible = false;
        pop_->x = 3000;
        // Hiding skips the popup's own closing steps, so its state is set to closed by hand.
        pop_->stat = ResetPop::CLOSED;
    }
    void _remove() override { pop_->_remove(); }

private:
    std::shared_ptr<ResetPop> pop_;
};

class KakeraSide final : public TalkSidePopup {
public:
    explicit KakeraSide(SceneContext& ctx) : pop_(plat::make<KakeraPop>(ctx)) {}
    plat::DisplayObject& view() override { return *pop_; }
    void _open(int chara, int ending) override {
        // The popup is drawn on the stage's own origin, over the whole display.
        pop_->x = 0;
        pop_->y = 0;
        pop_->_start(chara, ending);
    }
    void _loop() override { pop_->_loop(); }
    // This popup asks no question, so there is never an answer to report or clear.
    bool yes() const override { return false; }
    void clearYes() override {}
    void hide() override {
        pop_->visible = false;
        pop_->x = 3000;
    }
    void _remove() override { pop_->_remove(); }
    KakeraPop* pop() const { return pop_.get(); }

private:
    std::shared_ptr<KakeraPop> pop_;
};

}  // namespace

std::unique_ptr<TalkSidePopup> makeResetSidePopup(SceneContext& ctx) { return std::make_unique<ResetSide>(ctx); }

std::unique_ptr<TalkSidePopup> makeKakeraSidePopup(SceneContext& ctx, KakeraPop*& kakera) {
    auto side = std::make_unique<KakeraSide>(ctx);
    // The caller gets a plain pointer without ownership; the adapter's shared pointer keeps the
    // popup alive. It is taken here because the returned base type doesn't offer pop().
    kakera = side->pop();
    return side;
}
