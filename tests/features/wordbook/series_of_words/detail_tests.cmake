# The article detail's state and view rules and its audio session on the
# engine's fake player.
movra_add_test(test_features_wordbook_series_of_words_detail
  LABEL features/wordbook/series_of_words
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    presentation/providers/series_detail_state_test.cpp
    presentation/voice/series_detail_audio_session_test.cpp
    presentation/pages/series_of_words_detail_page_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_shared movra_vanto_audio
    movra_router movra_platform_async Qt6::Quick)

# The page in the application's router against the in-process stand-in,
# its sounds on the fake players (word learning's feedback clips linked);
# screenshots to the build folder.
movra_add_test(test_features_wordbook_series_of_words_detail_window
  LABEL features/wordbook/series_of_words
  TIMEOUT 240
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    presentation/pages/series_of_words_detail_window_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_word_learning movra_features_wordbook_home
    movra_features_wordbook_word_kit movra_features_wordbook_data movra_features_account_data
    movra_features_account_switcher movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene
    movra_tools_api_stand_in movra_core_network_api movra_core_auth movra_core_user movra_core_toast
    movra_core_storage movra_core_config movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs
    movra_platform_state movra_platform_async movra_vanto_audio movra_vanto_image Qt6::Quick Qt6::Test)
add_dependencies(test_features_wordbook_series_of_words_detail_window movra_image_fixtures)
target_compile_definitions(test_features_wordbook_series_of_words_detail_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_SERIES_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra on the course sample's detail against the stand-in program
# under Xvfb, its sounds played into a null sink: opened from the article
# list, played and followed by the next sentence, a word looked up, the
# speed changed and a question answered.
movra_add_program_e2e(features.wordbook.series_of_words.detail.program_e2e
  LABEL features/wordbook/series_of_words SCRIPT presentation/pages/series_of_words_detail_program_e2e.py TIMEOUT 300)
