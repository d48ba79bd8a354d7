# The learned and mastered word lists ("/reading/list"): their controller
# over the reading repository's pages and the wordbook's word marks.
list(APPEND movra_reading_presentation_sources
  vocabulary_progress_list/vocabulary_progress_list_state.h vocabulary_progress_list/vocabulary_progress_list_state.cpp
  vocabulary_progress_list/vocabulary_progress_list_controller.h
  vocabulary_progress_list/vocabulary_progress_list_controller.cpp)
list(APPEND movra_reading_presentation_public_libs movra_features_wordbook_word_kit movra_features_wordbook_data)
