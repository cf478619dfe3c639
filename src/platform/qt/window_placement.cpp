/*
 * Keeps the window's saved geometry bytes under one settings key, with restore and save opening
 * the same settings through one helper, chosen by whether a file name was given.
 */
#include "platform/qt/window_placement.h"

#include <QSettings>
#include <QWidget>
#include <memory>

namespace plat {

namespace {
constexpr const char* kKey = "window/geometry";

std::unique_ptr<QSettings> open(const QString& file) {
    if (file.isEmpty()) return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tovelia", "window");
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
}  // namespace

WindowPlacement::WindowPlacement() = default;
WindowPlacement::WindowPlacement(QString settingsFile) : file_(std::move(settingsFile)) {}

bool WindowPlacement::restore(QWidget& window) const {
    // A missing key reads as an empty byte array, so on a first start this gives false without
    // touching the window.
    QByteArray kept = open(file_)->value(kKey).toByteArray();
    // Qt checks the bytes and keeps the window on a screen that still exists.
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

void WindowPlacement::save(const QWidget& window) const {
    auto s = open(file_);
    s->setValue(kKey, window.saveGeometry());
    s->sync();
}

}  // namespace plat
