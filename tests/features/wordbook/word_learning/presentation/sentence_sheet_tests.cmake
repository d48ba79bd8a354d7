# The sentence read-after sheet: its rules and state, the session and the
# sheet's controller on the fake player, and the sheet in a window recording
# through a scripted microphone.
movra_add_test(test_features_wordbook_word_learning_sentence_sheet
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/recording/fake_recorder_backend.h
    ${PROJECT_SOURCE_DIR}/tests/shared/widgets/scripted_recording_runtime.h
    ${PROJECT_SOURCE_DIR}/tests/shared/widgets/picker_fakes.h
    widgets/sentence_sheet/sentence_sheet_fakes.h
    widgets/sentence_sheet/sentence_sheet_rules_test.cpp
    widgets/sentence_sheet/sentence_pronunciation_session_test.cpp
    widgets/sentence_sheet/sentence_pronunciation_sheet_test.cpp
  LIBS movra_features_wordbook_word_learning
    movra_features_wordbook_word_kit movra_shared_widgets movra_vanto_audio movra_router movra_platform_router
    movra_core_toast movra_core_theme movra_core_sizing movra_core_layout movra_platform_async Qt6::Quick Qt6::Svg
    Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_sentence_sheet PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/widgets/sentence_sheet")
