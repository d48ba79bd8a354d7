# The learned and mastered word lists ("/reading/list"): their controller
# over the reading repository's pages and the wordbook's word marks, the
# page object and its QML (the word kit's views).
list(APPEND movra_reading_presentation_sources
  vocabulary_progress_list/vocabulary_progress_list_state.h vocabulary_progress_list/vocabulary_progress_list_state.cpp
  vocabulary_progress_list/vocabulary_progress_list_controller.h
  vocabulary_progress_list/vocabulary_progress_list_controller.cpp
  vocabulary_progress_list/vocabulary_progress_list_page.h vocabulary_progress_list/vocabulary_progress_list_page.cpp
  vocabulary_progress_list/vocabulary_progress_list_qml.h vocabulary_progress_list/vocabulary_progress_list_qml.cpp)
list(APPEND movra_reading_presentation_public_libs movra_features_wordbook_word_kit movra_features_wordbook_data)
list(APPEND movra_reading_presentation_private_libs movra_features_wordbook)
list(APPEND movra_reading_presentation_include_dirs ${CMAKE_CURRENT_SOURCE_DIR}/vocabulary_progress_list)
list(APPEND movra_reading_presentation_qml_files
  vocabulary_progress_list/qml/VocabularyProgressListPage.qml
  vocabulary_progress_list/qml/VocabularyListSkeleton.qml
  vocabulary_progress_list/qml/VocabularyProgressWordList.qml)
