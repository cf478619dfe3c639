#pragma once
#include "platform/stage_size.h"
#include "scenekit/scene_share.h"
// What a scene is handed when it is created: the managers it works with, where it asks for the
// next scene, the ads, and the geometry of the display. The application object builds one context
// for the run once every manager exists, and every scene keeps a reference to it. Everything in it
// is a reference: a scene cannot be built without its wiring, so a missing piece cannot turn into
// a silent no-op deep inside a scene.

class MyClickManager;
class SoundMaster;
class BitmapDataMaster;
class MyFileObject;
class Tables;
class TextManager;
struct SceneNavigator;
struct SceneAds;

struct SceneDisplay {
    double stageWidth = plat::STAGE_WIDTH, stageHeight = plat::STAGE_HEIGHT;  // the logical stage
    double displayWidth = plat::STAGE_WIDTH, displayHeight = plat::STAGE_HEIGHT;  // plus the extra strip
    double fps = 24;
    // How far the display reaches past the stage on each side (the strip is split evenly).
    double marginX() const { return (displayWidth - stageWidth) / 2; }
    double marginY() const { return (displayHeight - stageHeight) / 2; }
};

class SceneContext {
public:
    SceneContext(MyClickManager& click, SoundMaster& sound, BitmapDataMaster& pictures, MyFileObject& so,
                 Tables& tables, TextManager& text, SceneNavigator& nav, SceneAds& ads, const SceneDisplay& display)
        : click_(&click), sound_(&sound), pictures_(&pictures), so_(&so), tables_(&tables), text_(&text), nav_(&nav),
          ads_(&ads), display_(&display) {}
    // The same with the game's sharing (without it, sharing goes nowhere).
    SceneContext(MyClickManager& click, SoundMaster& sound, BitmapDataMaster& pictures, MyFileObject& so,
                 Tables& tables, TextManager& text, SceneNavigator& nav, SceneAds& ads, SceneShare& share,
                 const SceneDisplay& display)
        : SceneContext(click, sound, pictures, so, tables, text, nav, ads, display) {
        share_ = &share;
    }

    MyClickManager& click() const { return *click_; }
    SoundMaster& sound() const { return *sound_; }
    BitmapDataMaster& pictures() const { return *pictures_; }
    MyFileObject& so() const { return *so_; }
    Tables& tables() const { return *tables_; }
    TextManager& text() const { return *text_; }
    SceneNavigator& nav() const { return *nav_; }
    SceneAds& ads() const { return *ads_; }
    const SceneDisplay& display() const { return *display_; }
    SceneShare& share() const {
        static NoSceneShare nowhere;
        return share_ ? *share_ : nowhere;
    }

private:
    MyClickManager* click_;
    SoundMaster* sound_;
    BitmapDataMaster* pictures_;
    MyFileObject* so_;
    Tables* tables_;
    TextManager* text_;
    SceneNavigator* nav_;
    SceneAds* ads_;
    const SceneDisplay* display_;
    SceneShare* share_ = nullptr;
};
