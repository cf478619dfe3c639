/*
 * Lets the rewarded-video wrapper read and set the interstitial's two triggers, and pause and
 * resume the game around a video. Answers come from the application object at the moment of the
 * call, and nothing is cached here.
 */
#include "shell/main_video.h"

#include "ads/ad_manager.h"
#include "ads/inter_ad_mc.h"
#include "shell/main.h"

int MainVideoApp::soundNg() const { return main_.soundNg(); }

bool MainVideoApp::interChudanFukkiOn() const {
    // The ad manager keeps ownership. A missing interstitial reads as trigger off.
    InterAdMC* inter = main_.adManager->interAdMC.get();
    return inter && inter->getChudanFukkiOn();
}

bool MainVideoApp::interHouchiOn() const {
    InterAdMC* inter = main_.adManager->interAdMC.get();
    return inter && inter->getHouchiOn();
}

void MainVideoApp::setInterTriggers(bool chudanFukki, bool houchi) {
    if (InterAdMC* inter = main_.adManager->interAdMC.get()) {
        inter->setChudanFukkiOn(chudanFukki);
        inter->setHouchiOn(houchi);
    }
}

// Values other than 1 count as suspended here too.
bool MainVideoApp::suspended() const { return main_.chudanFlg != 0; }

void MainVideoApp::suspendForVideo() { MainShori::_chudan(main_, true); }

void MainVideoApp::resumeAfterVideo() { MainShori::_activeAfterVideo(main_); }

void MainVideoApp::adActiveAll() { main_.adManager->_adActiveAll(); }
