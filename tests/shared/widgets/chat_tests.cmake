# The chat views: bubbles, action icons, the chat list and its scrolling.
movra_add_test(test_shared_widgets_chat
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h
    ${CMAKE_CURRENT_LIST_DIR}/chat_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ai_chat_bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ai_chat_storage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picker_fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/../../vanto_audio/fake_media_player.h
    ${CMAKE_CURRENT_LIST_DIR}/../../vanto_audio/recording/fake_recorder_backend.h
    ${CMAKE_CURRENT_LIST_DIR}/scripted_recording_runtime.h
    ${CMAKE_CURRENT_LIST_DIR}/ai_chat_bar_recording_test.cpp
  LIBS movra_shared_widgets movra_vanto_audio movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing movra_core_layout movra_core_toast movra_platform_prefs Qt6::Quick Qt6::Svg)
target_compile_definitions(test_shared_widgets_chat PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
