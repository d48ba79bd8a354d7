# The read step: score reading, the voice session on the fake player, and the
# screen with its results in a window.
include(${PROJECT_SOURCE_DIR}/tools/recording_fixtures.cmake)
movra_add_test(test_features_wordbook_word_learning_read_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/read_step/score_text_test.cpp
  LIBS movra_features_wordbook_word_learning_presentation Qt6::Core)
add_dependencies(test_features_wordbook_word_learning_read_step movra_recording_fixtures)
