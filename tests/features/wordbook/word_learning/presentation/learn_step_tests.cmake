# The learn step's logic on the fake player with hand-drawn frames, its
# layout and sentence rules, the sentence pager's playback, and the
# controls and portrait sections in a window.
movra_add_test(test_features_wordbook_word_learning_learn_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    widgets/learn_step/learn_step_words.h
    widgets/learn_step/learn_step_rules_test.cpp
    widgets/learn_step/word_learning_learn_step_model_test.cpp
    widgets/learn_step/word_learning_sentence_playback_test.cpp
    widgets/learn_step/learn_step_views_test.cpp
  LIBS movra_features_wordbook_word_learning movra_router
    movra_vanto_audio movra_shared_widgets movra_core_theme movra_core_sizing movra_core_layout Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_learn_step PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/widgets/learn_step")
