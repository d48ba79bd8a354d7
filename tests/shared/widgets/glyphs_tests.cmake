# The audio glyphs, their painters and path parser, and the record button.
movra_add_test(test_shared_widgets_glyphs
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h
    ${CMAKE_CURRENT_LIST_DIR}/glyph_painters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyph_views_test.cpp
  LIBS movra_shared_widgets movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing movra_core_layout Qt6::Quick Qt6::Svg)
target_compile_definitions(test_shared_widgets_glyphs PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
