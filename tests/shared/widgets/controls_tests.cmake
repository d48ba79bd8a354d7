# Adaptive layout, buttons and small icons, text and progress bars, the
# slidable row, the word on its writing-guide frame.
movra_add_test(test_shared_widgets_controls
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h
    ${CMAKE_CURRENT_LIST_DIR}/accessibility_hints_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/study_icons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collect_star_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/control_painters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/capsule_button_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_progress_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/slidable_row_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/adaptive_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_bars_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/word_with_bg_test.cpp
  LIBS movra_shared_widgets movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing movra_core_layout Qt6::Quick Qt6::Svg)
target_compile_definitions(test_shared_widgets_controls PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
