include(${PROJECT_SOURCE_DIR}/tools/video_fixtures.cmake)
# The video player views: the controls' logic on scripted players and a fake
# clock, and the views playing the sample videos through libmpv in a window.
movra_add_test(test_shared_widgets_video
  LABEL shared/widgets
  TIMEOUT 120
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h ${CMAKE_CURRENT_LIST_DIR}/screenshot_dir.h
    ${CMAKE_CURRENT_LIST_DIR}/video_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video_views_test.cpp
  LIBS movra_shared_widgets movra_core_video movra_router movra_platform_router movra_core_auth movra_core_user
    movra_core_storage movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing
    movra_core_layout movra_tools_api_stand_in Qt6::Quick)
target_compile_definitions(test_shared_widgets_video PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}"
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_VIDEO_FIXTURES_DIR="${MOVRA_VIDEO_FIXTURES_DIR}")
add_dependencies(test_shared_widgets_video movra_video_fixtures)
