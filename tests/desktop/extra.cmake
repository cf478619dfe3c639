# The desktop tests: their fake notification service receives D-Bus calls in Qt slots.
set_property(TARGET test_desktop PROPERTY AUTOMOC ON)
target_sources(test_desktop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/desktop/fake_notification_service.h)

# Scripted checks of the installed game, its package and its launcher files.
set(_desktop_checks ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
add_test(NAME Desktop.InstallIntoAPrefixAndStart
  COMMAND bash ${_desktop_checks}/install_and_start.sh ${CMAKE_BINARY_DIR})
add_test(NAME Desktop.OneGamePerSave COMMAND bash ${_desktop_checks}/second_launch.sh $<TARGET_FILE:tovelia>)
add_test(NAME Desktop.AskedToEnd COMMAND bash ${_desktop_checks}/asked_to_end.sh $<TARGET_FILE:tovelia>)
add_test(NAME Desktop.DebianPackage COMMAND bash ${_desktop_checks}/package.sh ${CMAKE_BINARY_DIR})
add_test(NAME Desktop.LauncherFilesValidate
  COMMAND bash ${_desktop_checks}/launcher_files.sh ${CMAKE_SOURCE_DIR}/packaging/tovelia.desktop ${TOVELIA_METAINFO})
set_tests_properties(Desktop.InstallIntoAPrefixAndStart Desktop.OneGamePerSave Desktop.AskedToEnd Desktop.DebianPackage
  Desktop.LauncherFilesValidate PROPERTIES TIMEOUT 180 LABELS desktop)
