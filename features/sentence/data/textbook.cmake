# The text page's data and what the sentence features share: the blank
# rules, the sentence preferences, the text page's state and its loader.
list(APPEND movra_sentence_data_sources
  models/dictation_space_word.h models/dictation_space_word.cpp
  models/lecture_text_details_state.h models/lecture_text_details_state.cpp
  stores/sentence_setting_storage.h stores/sentence_setting_storage.cpp
  named_worker.h
  lecture_text_details_loader.h lecture_text_details_loader.cpp)
list(APPEND movra_sentence_data_public_libs movra_shared_evaluation movra_platform_async)
list(APPEND movra_sentence_data_private_libs movra_shared_utils movra_core_storage)
