#pragma once
#include "platform/stage_size.h"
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
struct SceneServices;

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
                 Tables& tables, TextManager& text, SceneNavigator& nav, SceneAds& ads, const SceneDisplay& display,
                 int& nextPop, SceneServices& services)
        : click_(&click), sound_(&sound), pictures_(&pictures), so_(&so), tables_(&tables), text_(&text), nav_(&nav),
          ads_(&ads), display_(&display), nextPop_(&nextPop), services_(&services) {}

    MyClickManager& click() const { return *click_; }
    SoundMaster& sound() const { return *sound_; }
    BitmapDataMaster& pictures() const { return *pictures_; }
    MyFileObject& so() const { return *so_; }
    Tables& tables() const { return *tables_; }
    TextManager& text() const { return *text_; }
    SceneNavigator& nav() const { return *nav_; }
    SceneAds& ads() const { return *ads_; }
    const SceneDisplay& display() const { return *display_; }
    // The game scene's tab to open next, kept by the application for the run (not saved).
    int& next_pop() const { return *nextPop_; }
    SceneServices& services() const { return *services_; }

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
    int* nextPop_;
    SceneServices* services_;
};
