# The ad tests use the local ad server of tools/ad-server.
target_link_libraries(test_ads PRIVATE tovelia_ad_test_server)

# A real QWebEngineView against the local server needs a widget application: its own program.
if(TARGET tovelia_web_views)
  file(GLOB web_view_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/webview/*.cpp)
  add_executable(test_ads_webview ${web_view_sources})
  target_include_directories(test_ads_webview PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_ads_webview PRIVATE tovelia_ads tovelia_web_views tovelia_ad_test_server GTest::gtest)
  gtest_discover_tests(test_ads_webview DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVELIA_AUDIO=null" TIMEOUT 60)
endif()
