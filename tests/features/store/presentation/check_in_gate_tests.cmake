list(APPEND movra_store_presentation_test_sources check_in_gate_test.cpp)
list(APPEND movra_store_presentation_test_libs movra_features_my_data movra_core_config)

# The check-in popup and the parental gate in the application's router
# against the in-process stand-in, on a test page; screenshots to
# $MOVRA_SCREENSHOT_DIR when it is set.
movra_add_test(test_features_store_check_in_gate_window
  LABEL features/store/presentation
  TIMEOUT 240
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    check_in_gate_window_test.cpp
  LIBS movra_features_store_presentation movra_features_wordbook_home movra_features_wordbook_word_kit
    movra_features_wordbook_data movra_features_account_data movra_platform_router movra_shared_widgets
    movra_router movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api movra_core_auth
    movra_core_user movra_core_toast movra_core_storage movra_core_config movra_core_layout movra_core_sizing
    movra_core_theme movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_audio
    Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_store_check_in_gate_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_CHECK_IN_GATE_TEST_PAGE="${CMAKE_CURRENT_SOURCE_DIR}/CheckInGateTestPage.qml")
