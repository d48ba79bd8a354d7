list(APPEND movra_sentence_presentation_test_sources
  lecture_text_follow_details_controller_test.cpp
  follow_reading_rules_test.cpp)

# The follow-reading page in the application's router against the
# in-process stand-in, in a window; screenshots to $MOVRA_SCREENSHOT_DIR
# when it is set.
movra_add_test(test_features_sentence_follow_reading_window
  LABEL features/sentence/presentation
  TIMEOUT 240
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    lecture_text_follow_window_test.cpp
  LIBS movra_features_sentence_presentation movra_features_wordbook_home movra_features_wordbook_word_kit
    movra_features_wordbook_data movra_features_account_data movra_features_account_switcher
    movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene movra_tools_api_stand_in
    movra_core_network_api movra_core_auth movra_core_user movra_core_toast movra_core_storage movra_core_config
    movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state
    movra_platform_async movra_vanto_audio Qt6::Quick Qt6::Test)
include(${PROJECT_SOURCE_DIR}/tools/recording_fixtures.cmake)
target_compile_definitions(test_features_sentence_follow_reading_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_RECORDING_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
add_dependencies(test_features_sentence_follow_reading_window movra_recording_fixtures)

# The real movra from the text page's follow button through a take played
# into the microphone, its score and its playback, against the stand-in
# program under Xvfb; it records the generated WAV, so it needs the fixtures.
movra_add_program_e2e(features.sentence.presentation.follow_reading_program_e2e
  LABEL features/sentence/presentation SCRIPT follow_reading_program_e2e.py TIMEOUT 300
  DEPENDS movra_recording_fixtures)
