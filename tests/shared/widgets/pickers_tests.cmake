# The image and video pickers, their source sheets and the permission flow.
movra_add_test(test_shared_widgets_pickers
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h ${CMAKE_CURRENT_LIST_DIR}/screenshot_dir.h
    ${CMAKE_CURRENT_LIST_DIR}/picker_fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/permission_request_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_pickers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_source_sheets_test.cpp
  LIBS movra_shared_widgets movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing movra_core_layout
    movra_core_toast Qt6::Quick)
target_compile_definitions(test_shared_widgets_pickers PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
