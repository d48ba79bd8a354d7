# The write step's logic on the fake player, the fake clock and a scripted
# server, and the step in a window with the in-app keyboard.
movra_add_test(test_features_wordbook_word_learning_write_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    ${PROJECT_SOURCE_DIR}/tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h
    widgets/write_step/word_learning_write_step_model_test.cpp
    widgets/write_step/write_step_view_test.cpp
  LIBS movra_features_wordbook_word_learning
    movra_features_wordbook_single_word_spelling movra_features_wordbook_data movra_core_keyboard movra_core_toast
    movra_core_storage movra_platform_prefs movra_vanto_audio movra_shared_widgets movra_core_theme movra_core_sizing
    movra_core_layout Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_write_step PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/widgets/write_step")
