/*
 * Searches the disk for the game's data folders and its icon. The overloads that take only a
 * source folder gather the executable's folder and the session's data folders, then hand them to
 * the longer ones, which work from their arguments and the disk alone. The order of the list built
 * here decides which copy findInRoots returns. The short overloads need a QCoreApplication to
 * exist first, since the executable's folder comes from it.
 */
#include "platform/qt/data_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>

namespace fs = std::filesystem;

namespace plat {

std::vector<fs::path> gameDataRoots(const fs::path& exeDir, const std::vector<fs::path>& xdgDataDirs,
                                    const fs::path& sourceDir) {
    std::error_code ec;
    std::vector<fs::path> roots;
    auto consider = [&](const fs::path& p) {
        if (p.empty()) return;  // an empty folder would mean "wherever the game was started from"
        if (!fs::is_directory(p / "textfile", ec) && !fs::is_directory(p / "assets", ec)) return;
        // Resolving ".." and links lets one folder reached two ways compare equal: from /usr/bin,
        // "../share/tovelia" becomes /usr/share/tovelia, so a later /usr/share data folder adds
        // nothing and the earlier place stands.
        fs::path c = fs::weakly_canonical(p, ec);
        if (std::find(roots.begin(), roots.end(), c) == roots.end()) roots.push_back(c);
    };
    consider(exeDir);
    if (!exeDir.empty()) consider(exeDir / "../share/tovelia");
    // Stops short of the filesystem root: /home/u/game/bin tries /home/u/game, /home/u, then
    // /home.
    for (fs::path p = exeDir.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) consider(p);
    // A build tree reads its own source tree before any installed copy, so that a developer's
    // edits show even with the game installed on the same machine.
    consider(sourceDir);
    for (const auto& d : xdgDataDirs) consider(d.empty() ? d : d / "tovelia");
    return roots;
}

namespace {
std::vector<fs::path> sessionDataDirs() {
    std::vector<fs::path> xdg;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        xdg.emplace_back(d.toStdString());
    return xdg;
}
fs::path executableDir() { return fs::path(QCoreApplication::applicationDirPath().toStdString()); }
const fs::path kThemedIcon = "icons/hicolor/scalable/apps/tovelia.svg";
}  // namespace

std::vector<fs::path> gameDataRoots(const fs::path& sourceDir) {
    return gameDataRoots(executableDir(), sessionDataDirs(), sourceDir);
}

GameIcon gameIcon(const fs::path& exeDir, const std::vector<fs::path>& xdgDataDirs, const fs::path& sourceDir) {
    std::error_code ec;
    // Data folders go first here, unlike the roots, so an icon reachable both ways is reported as
    // themed.
    for (const auto& d : xdgDataDirs)
        if (!d.empty() && fs::is_regular_file(d / kThemedIcon, ec)) return {d / kThemedIcon, true};
    if (!exeDir.empty() && fs::is_regular_file(exeDir / "../share" / kThemedIcon, ec))
        return {fs::weakly_canonical(exeDir / "../share" / kThemedIcon, ec), false};
    if (!sourceDir.empty() && fs::is_regular_file(sourceDir / "packaging/icons/tovelia.svg", ec))
        return {sourceDir / "packaging/icons/tovelia.svg", false};
    return {};
}

GameIcon gameIcon(const fs::path& sourceDir) { return gameIcon(executableDir(), sessionDataDirs(), sourceDir); }

// relativePath must not be absolute, as joining would then discard the root.
fs::path findInRoots(const std::vector<fs::path>& roots, const fs::path& relativePath) {
    std::error_code ec;
    for (const auto& r : roots)
        if (fs::is_regular_file(r / relativePath, ec)) return r / relativePath;
    return {};
}

}  // namespace plat
