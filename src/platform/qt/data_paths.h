#pragma once
// Where the desktop game finds its read-only data (textfile/, assets/): beside an installed game
// in PREFIX/share/tovelia, in the XDG data folders, or in the build and source trees while it is
// being worked on. The first folder that holds a file wins.
#include <filesystem>
#include <vector>

namespace plat {

// The data roots, in the order they are searched: the executable's folder, PREFIX/share/tovelia
// for an executable in PREFIX/bin, the folders above the executable (a build tree inside the
// source tree), the source tree recorded at build time, then each XDG data folder's tovelia/
// ($XDG_DATA_HOME first). Only folders that hold textfile/ or assets/ are kept, each once.
std::vector<std::filesystem::path> gameDataRoots(const std::filesystem::path& executableDir,
                                                 const std::vector<std::filesystem::path>& xdgDataDirs,
                                                 const std::filesystem::path& sourceDir);

// The same for the running program: its own folder and the XDG data folders of the session
// ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
std::vector<std::filesystem::path> gameDataRoots(const std::filesystem::path& sourceDir);

// The game's icon on this machine: the scalable icon of the hicolor theme beside the executable
// (PREFIX/share/icons) or in an XDG data folder, else the icon's source in the source tree.
// `themed` tells whether the desktop can find it by the name "tovelia" (it sits in an XDG folder).
struct GameIcon {
    std::filesystem::path file;
    bool themed = false;
};
GameIcon gameIcon(const std::filesystem::path& executableDir, const std::vector<std::filesystem::path>& xdgDataDirs,
                  const std::filesystem::path& sourceDir);
GameIcon gameIcon(const std::filesystem::path& sourceDir);

// The first root holding `relativePath`, or an empty path.
std::filesystem::path findInRoots(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& relativePath);

}  // namespace plat
