# The content checker over the game's own data files: `make test` fails while they do not pass.
add_test(NAME Check.GameContent
  COMMAND tovelia-check ${CMAKE_SOURCE_DIR}/textfile --pictures ${CMAKE_SOURCE_DIR}/assets/pictures)
# The checker program itself on a small folder that passes.
add_test(NAME Check.ToolOnFixtureContent
  COMMAND tovelia-check ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/story/content/textfile)
