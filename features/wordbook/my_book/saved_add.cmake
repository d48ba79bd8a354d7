# The saved wordbooks of "/wordbook/collect-book-detail" and
# "/wordbook/wrong-book-detail" (the favourites and the wrong words): the
# word record, the page loader, the state, the controller, the page object
# and its view; the edit-mode rules the custom wordbook detail shares.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/word_book_word_item.h data/word_book_word_item.cpp
  data/saved_wordbook_detail_state.h
  data/saved_wordbook_detail_loader.h data/saved_wordbook_detail_loader.cpp
  data/saved_wordbook_prefill.h data/saved_wordbook_prefill.cpp
  presentation/providers/word_edit_mode.h
  presentation/providers/saved_wordbook_detail_controller.h presentation/providers/saved_wordbook_detail_controller.cpp
  presentation/pages/saved_wordbook_detail_page.h presentation/pages/saved_wordbook_detail_page.cpp)
set(movra_my_book_saved_add_qml
  presentation/pages/qml/SavedWordbookDetailPage.qml)
# Adding words of "/wordbook/add-words": the state and the controller.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/add_words_state.h
  presentation/providers/add_words_controller.h presentation/providers/add_words_controller.cpp)
