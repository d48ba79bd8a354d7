# The read step: the voice session over the pronunciation session, the score
# reading, the record area and the results.
list(APPEND movra_word_learning_presentation_sources
  widgets/read_step/word_learning_score_text.h widgets/read_step/word_learning_score_text.cpp)
