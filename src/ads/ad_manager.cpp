/*
 * Creates the ads, builds the addresses of their pages and arbitrates between the covering ads.
 * Starting one covering ad stops the other two and suspends the slots in slots_; the application
 * is expected to wake them again when it hears that the ad failed or ended. The ads call back
 * through the AdHost side for services, the NG list and whether they must stay hidden. A covering
 * ad exists only after its use... call; before that, starting it returns false or reports straight
 * to the application.
 */
#include "ads/ad_manager.h"

#include <cmath>

AdManager::AdManager(AdApplication& app, AdServices services, std::string host, int appID, std::string prefix,
                     std::string vNo)
    : app_(app), services_(std::move(services)), host_(std::move(host)), appID_(appID), prefix_(std::move(prefix)),
      vNo_(std::move(vNo)) {
    // Takes the members, not the parameters: services and host have been moved from by now.
    adNg = std::make_unique<AD_NG>(services_.loop, services_.http, services_.ngStore, host_);
}

AdManager::~AdManager() {
    // The covering ads and slots go before the services they use.
    jishaWall.reset();
    jishaZengamen.reset();
    // Its destructor asks this manager for services() to take back its frame callback and pointer
    // hook. Left to the implicit order it would run after services_ is gone, because services_ is
    // declared later and so destroyed earlier.
    interAdMC.reset();
    slots_.clear();
    // Goes last because ngList() reads it; the null test there covers a call made after this
    // point.
    adNg.reset();
}

std::string AdManager::url(const std::string& path, const std::vector<std::pair<std::string, std::string>>& q) const {
    std::string base = adtext::hostUrl(host_, path);
    // An empty base must stay empty. Adding the query would turn "nothing to request" into a
    // string that looks like an address.
    if (base.empty()) return "";
    return base + "?" + adtext::query(q);
}

std::string AdManager::slotUrl(const std::string& file, const std::vector<std::pair<std::string, std::string>>& q) const {
    // The prefix appears twice: prefix "p" with file "_icon.php" gives "/ad/p/p_icon.php".
    return url("/ad/" + prefix_ + "/" + prefix_ + file, q);
}

std::string AdManager::interUrl() const {
    return slotUrl("_600_500.php", {{"app_id", std::to_string(appID_)}, {"v_no", vNo_}});
}

std::string AdManager::zengamenUrl() const {
    return url("/app_cm/300x250_disp_ver2.php", {{"app_id", std::to_string(appID_)}, {"v_no", vNo_}});
}

// Kind 1 selects the index page, every other value the second one. The height is that of the
// wall's inner area, so a display 960 high asks for 840; the width stays 620 whatever the display
// width.
std::string AdManager::wallUrl(int kind, int displayHeight) const {
    return url(kind == 1 ? "/prof/index.php" : "/prof/app_pro.php",
               {{"app_id", std::to_string(appID_)}, {"v_no", vNo_}, {"width", "620"},
                {"height", std::to_string(displayHeight - 120)}});
}

// The manager keeps ownership. The returned pointer survives growth of the vector, since only the
// unique_ptr moves, and it stays valid until the manager is destroyed.
Ad* AdManager::addSlot(std::unique_ptr<Ad> ad) {
    slots_.push_back(std::move(ad));
    return slots_.back().get();
}

Ad* AdManager::addFotter() {
    plat::Rect d = services_.displayRect();
    Ad* ad = addSlot(std::make_unique<Ad>(*this, slotUrl("_fotter.php", {{"app_id", std::to_string(appID_)}, {"v_no", vNo_}}),
                                          RELOAD_SEC, d.width, 100));
    ad->x = d.x;
    // Stage coordinates start above zero on tall displays. With a height of 1136, d.y is -88 and
    // the slot lands at -88 + 1136 - 100 = 948, its lower edge on the display's edge at 1048.
    ad->y = d.y + d.height - 100;
    return ad;
}

Ad* AdManager::addHeader() {
    plat::Rect d = services_.displayRect();
    Ad* ad = addSlot(std::make_unique<Ad>(*this, slotUrl("_header.php", {{"app_id", std::to_string(appID_)}, {"v_no", vNo_}}),
                                          RELOAD_SEC, d.width, 100));
    ad->x = d.x;
    ad->y = d.y;
    return ad;
}

Ad* AdManager::addRectangle(int width) {
    // The height keeps the 600:500 shape, rounded down: width 300 gives 250, width 310 gives 258.
    return addSlot(std::make_unique<Ad>(
        *this, slotUrl("_600_500.php", {{"app_id", std::to_string(appID_)}, {"width", std::to_string(width)}, {"v_no", vNo_}}),
        RELOAD_SEC, width, std::floor(500.0 * width / 600)));
}

Ad* AdManager::addInFeed(int all_width, int icon_width, const std::string& bgcolor, const std::string& textcolor) {
    // The icon width doubles as the height of the slot.
    return addSlot(std::make_unique<Ad>(*this,
                                        slotUrl("_feed.php", {{"app_id", std::to_string(appID_)},
                                                              {"icon_width", std::to_string(icon_width)},
                                                              {"all_width", std::to_string(all_width)},
                                                              {"bgcolor", bgcolor},
                                                              {"textcolor", textcolor},
                                                              {"v_no", vNo_}}),
                                        RELOAD_SEC, all_width, icon_width));
}

Ad* AdManager::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
    // The height is 0.6 of the width, so 150 gives 90 and 300 gives 180.
    return addSlot(std::make_unique<Ad>(*this,
                                        slotUrl("_300_180.php", {{"app_id", std::to_string(appID_)},
                                                                 {"width", std::to_string(width)},
                                                                 {"bgcolor", bgcolor},
                                                                 {"textcolor", textcolor},
                                                                 {"v_no", vNo_}}),
                                        RELOAD_SEC, width, std::floor(90.0 * width / 150)));
}

Ad* AdManager::addIcon(int width, const std::string& bgcolor) {
    return addSlot(std::make_unique<Ad>(*this,
                                        slotUrl("_icon.php", {{"app_id", std::to_string(appID_)},
                                                              {"width", std::to_string(width)},
                                                              {"bgcolor", bgcolor},
                                                              {"icon_no", "1"},
                                                              {"v_no", vNo_}}),
                                        RELOAD_SEC, width, width));
}

// Reaches only the slots listed here. The interstitial's own two are not in slots_, so suspending
// them all leaves a covering interstitial running.
void AdManager::_adChudanAll() {
    for (auto& s : slots_) s->_chudan();
}

void AdManager::_adActiveAll() {
    for (auto& s : slots_) s->_onActive();
}

void AdManager::_adStopAll() {
    for (auto& s : slots_) s->_stop();
}

bool AdManager::holdsHidden(int shurui) const {
    if (_is_disp_jishaZengamen() || _is_disp_jishaWall()) return true;
    // The interstitial holds back only shurui 0, which lets slots with another value show while it
    // is up.
    return shurui == 0 && _is_disp_interAdMC();
}

// Returns a copy, so a caller's list is not changed when a later fetch refills the holder.
std::vector<std::string> AdManager::ngList() const { return adNg ? adNg->get_ng_list() : std::vector<std::string>{}; }

void AdManager::useInterAdMC() {
    if (!interAdMC) interAdMC = std::make_unique<InterAdMC>(*this);
}

void AdManager::useJishaZengamen(double alpha) {
    // A repeated call keeps the existing ad, and with it the first alpha.
    if (!jishaZengamen) jishaZengamen = std::make_unique<Zengamen>(*this, alpha);
}

void AdManager::useJishaWall(plat::Picture bg, plat::Picture close, plat::Picture title) {
    if (!jishaWall) jishaWall = std::make_unique<Appjisha>(*this, std::move(bg), std::move(close), std::move(title));
}

bool AdManager::_start_interAdMC() {
    if (!interAdMC) return false;
    bool ok = interAdMC->_start();
    // A failed start touches nothing else, so a wall or full-screen ad already up stays up.
    if (ok) {
        _stop_jishaWall();
        _stop_jishaZengamen();
    }
    return ok;
}

void AdManager::_stop_interAdMC() {
    if (interAdMC) interAdMC->_stop();
}

bool AdManager::_is_disp_interAdMC() const { return interAdMC && interAdMC->dispFlg == 1; }

void AdManager::_start_jishaZengamen() {
    // Counts requests, including those made while no full-screen ad has been built.
    ++zengamenCnt;
    _stop_interAdMC();
    _stop_jishaWall();
    // Must follow the two stops: a stop can be reported to the application, which answers by
    // re-activating the slots. Suspending first would let them come back under the new ad.
    _adChudanAll();
    if (jishaZengamen) jishaZengamen->_start();
    else app_.call_zengamen_ng();
}

void AdManager::_stop_jishaZengamen() {
    // The isDisp() test makes a stop with nothing on display a no-op, so callers need not check
    // first.
    if (jishaZengamen && jishaZengamen->isDisp()) jishaZengamen->_stop();
}

bool AdManager::_is_disp_jishaZengamen() const { return jishaZengamen && jishaZengamen->isDisp(); }

void AdManager::_start_jishaWall() {
    _stop_interAdMC();
    _stop_jishaZengamen();
    // After the stops for the same reason as in _start_jishaZengamen().
    _adChudanAll();
    // With no wall built, its end is reported at once, giving the application the chance to wake
    // the slots just suspended.
    if (jishaWall) jishaWall->_start();
    else app_.call_appJisha_stop(0);
}

void AdManager::_stop_jishaWall() {
    if (jishaWall && jishaWall->isDisp()) jishaWall->_stop();
}

bool AdManager::_is_disp_jishaWall() const { return jishaWall && jishaWall->isDisp(); }
