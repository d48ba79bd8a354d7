# The sentence pages' controllers and page objects on held requests behind
# the real textbook and wordbook repositories.
target_sources(test_features_wordbook_my_book PRIVATE
  held_textbook_api.h
  presentation/pages/add_sentence_page_test.cpp
  presentation/providers/sentence_content_editor_controller_test.cpp)
target_link_libraries(test_features_wordbook_my_book PUBLIC movra_features_sentence_data
  movra_features_wordbook_learn_sentences movra_features_wordbook_select_textbook)
