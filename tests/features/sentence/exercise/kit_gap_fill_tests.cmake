list(APPEND movra_sentence_exercise_test_sources
  sentence_exercise_sessions_test.cpp
  gap_filling_controller_test.cpp
  exercise_success_page_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h)
list(APPEND movra_sentence_exercise_test_libs movra_core_network movra_core_toast movra_vanto_audio)

# The gap fill and the result page in the application's router against the
# in-process stand-in, in a window; screenshots to $MOVRA_SCREENSHOT_DIR
# when it is set.
movra_add_test(test_features_sentence_exercise_window
  LABEL features/sentence/exercise
  TIMEOUT 240
  SOURCES sentence_exercise_window_test.cpp
  LIBS movra_features_sentence_exercise movra_features_wordbook_home movra_features_wordbook_word_kit
    movra_features_wordbook_data movra_features_account_data movra_features_account_switcher
    movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene movra_tools_api_stand_in
    movra_core_network_api movra_core_auth movra_core_user movra_core_toast movra_core_storage movra_core_config
    movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state
    movra_platform_async movra_vanto_audio Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_sentence_exercise_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data")

# The real movra from the text page's "选词填空" through one wrong chip and a
# solved sentence to the next, against the stand-in program under Xvfb.
movra_add_program_e2e(features.sentence.exercise.gap_fill_program_e2e
  LABEL features/sentence/exercise SCRIPT gap_fill_program_e2e.py TIMEOUT 240)
