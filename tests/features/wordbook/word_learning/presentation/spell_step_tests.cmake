# The spell step's logic on the fake player with hand-drawn frames: pieces
# by accent, the box sound on arrival, wrong attempts, completion and the
# return to a full row that was never judged.
movra_add_test(test_features_wordbook_word_learning_spell_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    widgets/spell_step/word_learning_spell_step_model_test.cpp
  LIBS movra_features_wordbook_word_learning
    movra_vanto_audio Qt6::Quick Qt6::Test)
