# The answer field, the keyboard panel and the letter keyboard.
movra_add_test(test_shared_widgets_keyboard
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h ${CMAKE_CURRENT_LIST_DIR}/screenshot_dir.h
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_widgets_test.cpp
  LIBS movra_shared_widgets movra_core_keyboard movra_router movra_platform_router movra_core_auth movra_core_user
    movra_core_storage movra_core_theme movra_core_sizing movra_core_layout movra_vanto_handwriting_keyboard
    movra_platform_channels Qt6::Quick)
target_compile_definitions(test_shared_widgets_keyboard PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
