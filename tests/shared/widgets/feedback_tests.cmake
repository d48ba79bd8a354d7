# Loading indicators, confetti, confirm dialogs, the page frame and the views of
# asynchronous content.
movra_add_test(test_shared_widgets_feedback
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h ${CMAKE_CURRENT_LIST_DIR}/screenshot_dir.h
    ${CMAKE_CURRENT_LIST_DIR}/loading_indicators_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confirm_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/async_content_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confetti_test.cpp
  LIBS movra_shared_widgets movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_network movra_core_theme movra_core_sizing
    movra_core_layout movra_vanto_image movra_tools_api_stand_in Qt6::Quick)
# The content views of the tests.
# Network pictures come from the stand-in's sample pictures.
target_compile_definitions(test_shared_widgets_feedback PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}"
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_IMAGE_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/image")
add_dependencies(test_shared_widgets_feedback movra_image_fixtures)
