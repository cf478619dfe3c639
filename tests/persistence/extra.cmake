# Extra pieces of the save-data tests (included after test_persistence is defined).

# The crash test's child: a game that flushes its record without pause until it is killed.
add_executable(save_crash_child ${CMAKE_CURRENT_SOURCE_DIR}/persistence/child/save_crash_child.cpp)
target_link_libraries(save_crash_child PRIVATE tovelia_persistence)
add_dependencies(test_persistence save_crash_child)
target_compile_definitions(test_persistence PRIVATE TOVELIA_SAVE_CRASH_CHILD="$<TARGET_FILE:save_crash_child>")

# The fuzz corpus of the AMF3 decoder, replayed through the fuzz target with the address and
# undefined-behaviour sanitizers (built here without libFuzzer; scripts/fuzz builds the fuzzer).
add_executable(amf3_fuzz_replay
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/amf3_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/value.cpp ${CMAKE_SOURCE_DIR}/src/platform/amf3.cpp)
target_include_directories(amf3_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR}/src)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(amf3_fuzz_replay PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(amf3_fuzz_replay PRIVATE -fsanitize=address,undefined)
endif()
add_test(NAME Amf3FuzzCorpusReplay COMMAND amf3_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)
set_tests_properties(Amf3FuzzCorpusReplay PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")

# The game in its real window, closed right after a change: a widget application, its own program.
add_executable(test_window_exit ${CMAKE_CURRENT_SOURCE_DIR}/persistence/window/window_exit_test.cpp)
target_link_libraries(test_window_exit PRIVATE tovelia_shell tovelia_platform_qt GTest::gtest)
target_compile_definitions(test_window_exit PRIVATE TOVELIA_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(test_window_exit tovelia_sounds)
gtest_discover_tests(test_window_exit DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVELIA_AUDIO=null" TIMEOUT 60)
