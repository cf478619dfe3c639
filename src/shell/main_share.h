#pragma once
// How the screens' share buttons reach the application's sharing object.
#include "scenekit/scene_share.h"
#include "services/my_tweet.h"

class MainSceneShare final : public SceneShare {
public:
    explicit MainSceneShare(MyTweet& tweet) : tweet_(tweet) {}
    void _line(const std::string& str) override { tweet_._line(str); }
    void _send_for_image(const std::string& str, const plat::Picture& picture) override {
        tweet_._send_for_image(str, picture);
    }

private:
    MyTweet& tweet_;
};
