#pragma once
// The character selection scene of the first run: the six men in a scrolling list of cards; a
// tap on a card opens his details (SelectSyosai), whose choose button opens the confirmation
// (SelectSaisyu), whose confirm records the choice and moves on to name entry.
#include <memory>
#include <string>
#include <vector>

#include "platform/loop.h"
#include "scenekit/scene_base.h"

class MyScroll;
class SelectSyosai;
class SelectSaisyu;

// The whole display (the stage and the strips a taller or wider screen adds) in stage units.
plat::Rect selectDisplayArea(const SceneDisplay& display);

// One list row: the card of man `myNumber` with his picture, name, reading, age, relation and
// short profile. Its origin is the card's centre.
class CharMC : public plat::Sprite {
public:
    CharMC(SceneContext& ctx, int man);
    int myNumber;
};

class SelectScene : public SceneBase {
public:
    explicit SelectScene(SceneContext& ctx);
    ~SelectScene() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override;
    void _fukki() override;
    void _chudan() override {}
    void _active() override {}

    // The rows, by man (index 0 unused).
    std::vector<std::shared_ptr<CharMC>> charMC;
    std::unique_ptr<MyScroll> myScroll;
    // Created on first use and kept.
    std::shared_ptr<SelectSyosai> selectSyosai;
    std::shared_ptr<SelectSaisyu> selectSaisyu;

    plat::Sprite* header = nullptr;
    plat::Sprite* listContent = nullptr;
    double fitOffset = 0;  // half the display height beyond the 960-unit stage

    bool looping() const { return isLooping(); }

private:
    void build();
    void onRowClick(CharMC& row, const plat::Point& stagePoint);
    void stopAdsAndMusic();
};
