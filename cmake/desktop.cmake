# How the game becomes a desktop application: what its desktop code needs to build, what
# `cmake --install` puts where (freedesktop layout), and the Debian package CPack makes of it.
include(GNUInstallDirs)

# The desktop notifications receive the service's D-Bus signals in Qt slots.
set_property(TARGET tovelia_platform_qt PROPERTY AUTOMOC ON)

# Publisher settings of a release (placeholders until the game has a home on the web).
set(TOVELIA_APP_ID "example.tovelia.Tovelia" CACHE STRING "AppStream id: the publisher's domain reversed, then the name")
set(TOVELIA_HOMEPAGE "https://tovelia.example/" CACHE STRING "The game's home page")
set(TOVELIA_SCREENSHOTS_URL "https://tovelia.example/screenshots" CACHE STRING "Where docs/screenshots/*.png are published")
set(TOVELIA_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game")
set(TOVELIA_MAINTAINER "The Tovelia developers <games@tovelia.example>" CACHE STRING "Maintainer of the Debian package")
string(TIMESTAMP _tovelia_today "%Y-%m-%d" UTC)
set(TOVELIA_RELEASE_DATE "${_tovelia_today}" CACHE STRING "Date of this release (YYYY-MM-DD)")

# ---- the icon: one SVG of our own, rendered into the usual PNG sizes of the hicolor theme -----
set(TOVELIA_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/icons/tovelia.svg)
set(TOVELIA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(TOVELIA_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(tovelia-icon-render ${CMAKE_SOURCE_DIR}/packaging/icons/render_icon.cpp)
target_link_libraries(tovelia-icon-render PRIVATE Qt6::Gui Qt6::Svg)
set(_tovelia_icon_pngs)
foreach(size ${TOVELIA_ICON_SIZES})
  list(APPEND _tovelia_icon_pngs ${TOVELIA_ICON_DIR}/${size}x${size}/apps/tovelia.png)
endforeach()
add_custom_command(
  OUTPUT ${_tovelia_icon_pngs}
  COMMAND tovelia-icon-render ${TOVELIA_ICON_SVG} ${TOVELIA_ICON_DIR} ${TOVELIA_ICON_SIZES}
  DEPENDS tovelia-icon-render ${TOVELIA_ICON_SVG}
  COMMENT "Rendering the game's icon"
  VERBATIM)
add_custom_target(tovelia_icons ALL DEPENDS ${_tovelia_icon_pngs})

# ---- what software centres read ----------------------------------------------------------------
set(TOVELIA_METAINFO ${CMAKE_BINARY_DIR}/packaging/${TOVELIA_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tovelia.metainfo.xml.in ${TOVELIA_METAINFO} @ONLY)

# ---- install: PREFIX/bin/tovelia, its data in PREFIX/share/tovelia, the desktop files ----------
install(TARGETS tovelia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/textfile DESTINATION ${CMAKE_INSTALL_DATADIR}/tovelia
        FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/pictures DESTINATION ${CMAKE_INSTALL_DATADIR}/tovelia/assets
        FILES_MATCHING PATTERN "*.svg" PATTERN "*.png")
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds DESTINATION ${CMAKE_INSTALL_DATADIR}/tovelia/assets
        FILES_MATCHING PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tovelia.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOVELIA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${TOVELIA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${TOVELIA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# ---- the Debian package (`make package`) -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovelia)
set(CPACK_PACKAGE_VENDOR "The Tovelia developers")
set(CPACK_PACKAGE_CONTACT "${TOVELIA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "romance game told in text messages with six men")
# The long description under the summary line; CPack indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tovelia is a Japanese romance game told entirely as text messages. The
heroine texts with six men inside a messaging app of the game's own; their
answers arrive after real waits, also while the game is closed, and a desktop
notification announces them. Each reply moves his heart, and every man's
story has five endings to collect and an after-story.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOVELIA_HOMEPAGE}")
# The libraries the game links come from dpkg-shlibdeps; the Japanese font it draws every text
# with is not a linked library, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Native Wayland windows (without it Qt shows the game through XWayland) and a notification
# service to show his messages while the game is in the background.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "notification-daemon")
set(CPACK_STRIP_FILES ON)
include(CPack)
