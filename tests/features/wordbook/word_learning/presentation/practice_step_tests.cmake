# The practise step's session on the fake player and fake clock, and its
# card texts.
movra_add_test(test_features_wordbook_word_learning_practice_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    widgets/practice_step/word_learning_practice_session_test.cpp
  LIBS movra_features_wordbook_word_learning
    movra_vanto_audio Qt6::Quick Qt6::Test)
