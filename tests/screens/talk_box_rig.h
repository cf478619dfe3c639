#pragma once
// The talk log's bubbles on the real application object: its touch manager, pictures, tables and
// sounds, with a layer on top of the stage that stands for the talk log (its content's origin on
// the stage's centre line, as the talk screen places it).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "lib/bitmap_data_master.h"
#include "persistence/my_file_object.h"
#include "platform/notifications.h"
#include "screens/talk_box_art.h"
#include "shell/main.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace talkbox_test {

// A picture store in which no picture exists (a damaged or partial install).
class NoPictures final : public plat::PictureStore {
public:
    plat::Picture load(const std::string&) override { return nullptr; }
    std::optional<std::string> encodePng(const plat::Picture&) override { return std::nullopt; }
    plat::Picture snapshot(const plat::DisplayObject&, int, int) override { return nullptr; }
};

struct Rig {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    NoPictures none;
    std::unique_ptr<Main> main;
    std::shared_ptr<plat::Sprite> layer = plat::make<plat::Sprite>();  // over everything the game shows
    std::shared_ptr<plat::Sprite> log = plat::make<plat::Sprite>();    // the log's content

    explicit Rig(bool pictures = true, int screenW = 640, int screenH = 960) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        rt.device.facts.screenWidth = screenW;
        rt.device.facts.screenHeight = screenH;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        if (!pictures) *main->bitmapDataMaster = BitmapDataMaster(&none);
        rt.runSeconds(3);  // the text files are in once the first scene runs
        rt.stage->addChild(layer.get());
        log->x = talkart::LOG_ORIGIN_X;
        layer->addChild(log.get());
    }
    ~Rig() {
        layer->removeChildren();
        if (layer->parent()) layer->parent()->removeChild(layer.get());
        main.reset();
        MyFileObject::closeAll();
    }

    SceneContext& ctx() { return main->sceneContext(); }

    // Puts a bubble into the log at (x, y) of the content.
    template <class T>
    T& enter(const std::shared_ptr<T>& box, double x, double y) {
        box->x = x;
        box->y = y;
        log->addChild(box.get());
        return *box;
    }

    static plat::Point centre(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const plat::DisplayObject& o) {
        rt.tap(centre(o));
        rt.runFrames(1);
    }
};

// The right and bottom edges of a part, in the bubble's coordinates.
inline double right(const plat::DisplayObject& o) { return o.getBounds(o.parent()).right(); }
inline double bottom(const plat::DisplayObject& o) { return o.getBounds(o.parent()).bottom(); }

}  // namespace talkbox_test
