# The story clock's logic lives with its tool.
target_link_libraries(test_storyclock PRIVATE tovelia_storyclock)
