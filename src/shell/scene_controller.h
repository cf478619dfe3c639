#pragma once
// The scene controller: creates full-screen scenes by their registered type and switches between
// them behind the loading cover. A change takes the cover in; when it covers the stage the scenes
// are swapped; the cover is then held until the device renders a share of the frames of a time
// window on time (the frame-rate gate), and only then does the new scene start. At the end of a
// change it asks the ads whether an interstitial is due. It also forwards the app's suspend and
// resume to the running scene. Errors raised inside a scene's operations are caught and traced,
// never shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "scenekit/if_scene.h"
#include "scenekit/scene_context.h"
#include "scenekit/scene_navigator.h"
#include "shell/loading.h"
#include "shell/scene_ad_placement.h"

namespace plat {
class Clock;
class Loop;
}  // namespace plat

// The controller's two programming errors (stacking a third scene, an unregistered type).
class SceneControllerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class SceneController final : public SceneNavigator {
public:
    // Makes a scene, handing it the run's scene context.
    using Factory = std::function<std::shared_ptr<IFScene>(SceneContext&)>;
    // Makes a scene that needs no context (the shell's own StartScene, tests' stand-ins).
    using PlainFactory = std::function<std::shared_ptr<IFScene>()>;

    // The kind of the running change.
    enum Kind { REPLACE = 0, STACK = 1, RETURN = 2 };

    static constexpr const char* ERROR_ADD_SCENE = "★ERROR:addSceneは二回まで！！！";
    static std::string errorNotRegistered(const std::string& type);

    // Gate defaults before the application sets its own.
    static constexpr double DEFAULT_FPS_OK_SHARE = 0.8;
    static constexpr double DEFAULT_FPS_OK_SEC = 0.5;

    // ads: the advertising of the end of a change (nullptr = ads not live). layer: where scenes
    // and the cover are put (nullptr = the stage). Both must outlive the controller.
    explicit SceneController(SceneAdPlacement* ads = nullptr, plat::Container* layer = nullptr);
    ~SceneController() override;
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // Registry of scene types, in registration order. Registering a type again replaces its factory.
    void registScence(const std::string& type, Factory factory);
    void registScence(const std::string& type, PlainFactory factory);
    // A scene class is made with the context when it takes one, and without it otherwise.
    template <class T>
    void registScence(const std::string& type) {
        if constexpr (std::is_constructible_v<T, SceneContext&>)
            registScence(type, Factory([](SceneContext& c) { return std::static_pointer_cast<IFScene>(plat::make<T>(c)); }));
        else
            registScence(type, PlainFactory([] { return std::static_pointer_cast<IFScene>(plat::make<T>()); }));
    }
    bool isRegistered(const std::string& type) const override;

    // The context every scene is made with; it must be set before the first scene that takes one
    // is created, and outlive the controller.
    void setContext(SceneContext& context) { context_ = &context; }
    std::vector<std::string> registeredTypes() const;

    // The four changes. A type that is not registered throws SceneControllerError with
    // errorNotRegistered(type); a third stacked scene throws it with ERROR_ADD_SCENE. Returning
    // without a scene to return to is traced and ignored.
    void toScene(const std::string& type, bool interAD_display = true) override;   // replace all
    void addScene(const std::string& type, bool interAD_display = true) override;  // stack above
    void toTaikiFukki(bool interAD_display = true) override;                       // back to the first waiting
    void toTaikiAndTaikiFukki(bool interAD_display = true) override;               // back to the second waiting

    // The frame-rate gate: the share of the frames (in percent) that must arrive within the window
    // (in seconds). The defaults hold for every change; the one-time values for the next one only.
    void set_fps_ok_per(double per = 80);
    void set_fps_ok_sec(double sec = 0.5);
    void onetime_set_fps_ok_per(double per = 80);
    void onetime_set_fps_ok_sec(double sec = 0.5);
    double fpsOkShare() const { return share_; }
    double fpsOkSec() const { return window_; }
    double onetimeFpsOkShare() const { return onetimeShare_; }  // 0 = none
    double onetimeFpsOkSec() const { return onetimeWindow_; }   // 0 = none

    // The one-time remote-push registration. The desktop has no remote push: nothing happens.
    void push_display();
    // Number of push registrations started since the last resume that consumed it.
    int pushCnt = 0;

    // The app's suspend and resume.
    void _chudan();
    void _active();

    // Queries. The current scene only while it has been started (nullptr / "" otherwise); the
    // waiting scenes (n = 1 first, 2 second); the type of the scene before the last change.
    IFScene* getScene() const;
    std::string getSceneType() const;
    IFScene* getTaikiScene(int n = 1) const;
    std::string getTaikiSceneType(int n = 1) const;
    std::string getBeforeSceneType() const override { return beforeType_; }
    bool isStart() const { return isStart_; }
    bool isChanging() const { return gateId_ != 0; }
    Kind changeKind() const { return kind_; }
    Loading& loading() { return *cover_; }

    // Runs once, just before the first scene of the run is created (the application registers its
    // text files there).
    std::function<void()> onBeforeFirstScene;
    // Where diagnostic traces go (default: standard error). Never shown to the player.
    std::function<void(const std::string&)> trace;

private:
    // Every factory as the controller keeps it: made with the context when one is set.
    using Maker = std::function<std::shared_ptr<IFScene>(SceneContext*)>;
    void registMaker(const std::string& type, Maker maker);

    struct Slot {
        std::shared_ptr<IFScene> scene;
        std::string type;
        explicit operator bool() const { return scene != nullptr; }
    };

    const Maker* factoryOf(const std::string& type) const;
    void requireRegistered(const std::string& type) const;
    void settleSwap();
    // The current scene is asked to leave (its _remove) and becomes the leaving one.
    void leaveCurrent();
    void countChange(bool interAD_display, bool count);
    void beginChange();
    void gate();
    void swap();
    void stopGate();
    bool endOfChangeAdCheck();
    void detach(const std::shared_ptr<IFScene>& scene);
    void call(const std::shared_ptr<IFScene>& scene, void (IFScene::*op)(), const char* what);
    void report(const std::string& text) const;
    void failed(const std::string& text) const;

    SceneAdPlacement* ads_;
    NullAdPlacement noAds_;
    plat::Container* layer_;
    plat::Loop* loop_;
    const plat::Clock* clock_;
    std::shared_ptr<Loading> cover_;

    std::vector<std::pair<std::string, Maker>> registry_;
    SceneContext* context_ = nullptr;

    Slot current_;
    Slot waiting_[2];
    Slot leaving_;                                  // deleted at the covered frame
    std::vector<std::shared_ptr<IFScene>> doomed_;  // further scenes deleted at the covered frame
    std::shared_ptr<IFScene> stackedAway_;          // taken off the display at the covered frame
    Slot kept_;                                     // the waiting scene a return goes back to
    std::string targetType_;                        // the type a replace or stack creates
    std::string beforeType_;
    std::weak_ptr<IFScene> chudanScene_;

    Kind kind_ = REPLACE;
    bool interAllowed_ = true;
    bool isStart_ = false;
    bool textRegistered_ = false;

    double share_ = DEFAULT_FPS_OK_SHARE;
    double window_ = DEFAULT_FPS_OK_SEC;
    double onetimeShare_ = 0;
    double onetimeWindow_ = 0;
    double shareInUse_ = DEFAULT_FPS_OK_SHARE;
    double windowInUse_ = DEFAULT_FPS_OK_SEC;
    uint64_t gateId_ = 0;
    bool swapped_ = false;
    int frameCount_ = 0;
    int64_t windowStart_ = 0;
};
