# The page object over a scripted playlist, fake players and the fake clock.
movra_add_test(test_features_wordbook_walkman_page
  LABEL features/wordbook/walkman
  SOURCES
    walkman_api.h
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    walkman_page_test.cpp
  LIBS movra_features_wordbook_walkman movra_features_wordbook_word_kit movra_features_wordbook_data
    movra_router movra_platform_router movra_platform_state movra_platform_async movra_platform_json
    movra_platform_http movra_core_storage movra_platform_prefs movra_shared_widgets movra_vanto_audio
    Qt6::Quick Qt6::Test)

# The page in the application's router against the in-process stand-in, in
# a window on the test display; screenshots to the build folder.
movra_add_test(test_features_wordbook_walkman_window
  LABEL features/wordbook/walkman
  TIMEOUT 240
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    walkman_window_test.cpp
  LIBS movra_features_wordbook_walkman movra_features_wordbook_home movra_features_wordbook_word_kit movra_features_wordbook_data
    movra_features_account_data movra_features_account_switcher movra_platform_router movra_shared_widgets
    movra_router movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api movra_core_auth
    movra_core_user movra_core_toast movra_core_storage movra_core_config movra_core_layout movra_core_sizing
    movra_core_theme movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_audio
    Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_walkman_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_WALKMAN_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra's walkman from the home's content picker, its player bar,
# drawer and settings against the stand-in program under Xvfb.
movra_add_program_e2e(features.wordbook.walkman.program_e2e
  LABEL features/wordbook/walkman SCRIPT walkman_program_e2e.py TIMEOUT 600)
