#pragma once
// Where the game window was, how big, and whether it filled the screen: kept in the desktop's
// settings (~/.config/Tovelia/window.ini), not in the save record, so a save copied to another
// machine does not drag a window size along, and a lost settings file costs no progress.
#include <QString>

class QWidget;

namespace plat {

class WindowPlacement {
public:
    // The player's desktop settings.
    WindowPlacement();
    // Settings kept in this file instead (tests).
    explicit WindowPlacement(QString settingsFile);

    // Puts the window where it was last time; false (window untouched) when nothing usable is kept.
    bool restore(QWidget& window) const;
    void save(const QWidget& window) const;

private:
    QString file_;
};

}  // namespace plat
