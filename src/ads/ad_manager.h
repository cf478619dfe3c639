#pragma once
// AdManager: creates and owns every ad of the game (the banner, rectangle and in-feed slots, the
// interstitial, the full-screen own ad and the own-app wall), suspends the slots while a covering
// ad is up, and tells the screens whether ads are live (sinsaCheck). Built standalone with its
// collaborators handed in; the application object wires it.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad.h"
#include "ads/ad_common.h"
#include "ads/ad_ng.h"
#include "ads/inter_ad_mc.h"
#include "ads/zengamen.h"
#include "platform/picture.h"

class AdManager final : public AdHost {
public:
    static constexpr int RELOAD_SEC = 60;

    // host: the back-end server ("" = offline: every load fails quietly, no request is sent).
    // Creates the NG list holder at once, which starts its fetch.
    AdManager(AdApplication& app, AdServices services, std::string host, int appID, std::string prefix,
              std::string vNo);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // ---- slots (owned here, listed in the order of creation) ----
    Ad* addFotter();
    Ad* addHeader();
    Ad* addRectangle(int width = 600);
    Ad* addInFeed(int all_width = 420, int icon_width = 100, const std::string& bgcolor = "FFFFFF",
                  const std::string& textcolor = "000000");
    Ad* addNativeWide(int width = 150, const std::string& bgcolor = "000000", const std::string& textcolor = "FFFFFF");
    Ad* addIcon(int width = 100, const std::string& bgcolor = "000000");

    // Ads live: some slot (a banner slot or an interstitial slot) accepted a page in this run.
    bool sinsaCheck() const { return checkOKFlg == 1; }
    void _adChudanAll();
    void _adActiveAll();
    void _adStopAll();

    // ---- covering ads ----
    void useInterAdMC();
    void useJishaZengamen(double alpha = 0.6);
    void useJishaWall(plat::Picture bg, plat::Picture close, plat::Picture title);

    bool _start_interAdMC();  // whether it is shown
    void _stop_interAdMC();
    bool _is_disp_interAdMC() const;
    void _start_jishaZengamen();
    void _stop_jishaZengamen();
    bool _is_disp_jishaZengamen() const;
    void _start_jishaWall();
    void _stop_jishaWall();
    bool _is_disp_jishaWall() const;

    int checkOKFlg = 0;
    int zengamenCnt = 0;
    std::unique_ptr<AD_NG> adNg;
    std::unique_ptr<InterAdMC> interAdMC;
    std::unique_ptr<Zengamen> jishaZengamen;
    std::unique_ptr<Appjisha> jishaWall;
    const std::vector<std::unique_ptr<Ad>>& adList() const { return slots_; }

    // ---- addresses ----
    const std::string& host() const { return host_; }
    std::string slotUrl(const std::string& file, const std::vector<std::pair<std::string, std::string>>& query) const;
    std::string interUrl() const;
    std::string zengamenUrl() const;
    std::string wallUrl(int kind, int displayHeight) const;

    AdApplication& application() { return app_; }

    // AdHost
    const AdServices& services() const override { return services_; }
    bool appSuspended() const override { return app_.isSuspended(); }
    bool holdsHidden(int shurui) const override;
    void pageAccepted() override { checkOKFlg = 1; }
    std::vector<std::string> ngList() const override;

private:
    Ad* addSlot(std::unique_ptr<Ad> ad);
    std::string url(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query) const;

    AdApplication& app_;
    AdServices services_;
    std::string host_;
    int appID_;
    std::string prefix_;
    std::string vNo_;
    std::vector<std::unique_ptr<Ad>> slots_;
};
