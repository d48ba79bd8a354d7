# The saved wordbooks of "/wordbook/collect-book-detail" and
# "/wordbook/wrong-book-detail" (the favourites and the wrong words): the
# word record, the page loader, the state, the controller, the page object
# and its view; the edit-mode rules, the controller and the page object
# parts the custom wordbook detail shares.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/word_book_word_item.h data/word_book_word_item.cpp
  data/saved_wordbook_detail_state.h
  data/saved_wordbook_detail_loader.h data/saved_wordbook_detail_loader.cpp
  data/saved_wordbook_prefill.h data/saved_wordbook_prefill.cpp
  presentation/providers/word_edit_mode.h presentation/providers/word_list_detail_controller.h
  presentation/pages/wordbook_detail_page.h presentation/pages/wordbook_detail_page.cpp
  presentation/providers/saved_wordbook_detail_controller.h presentation/providers/saved_wordbook_detail_controller.cpp
  presentation/pages/saved_wordbook_detail_page.h presentation/pages/saved_wordbook_detail_page.cpp)
set(movra_my_book_saved_add_qml
  presentation/pages/qml/SavedWordbookDetailPage.qml)
# Adding words of "/wordbook/add-words": the state and the controller.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/add_words_state.h
  presentation/providers/add_words_controller.h presentation/providers/add_words_controller.cpp)
# Its page object, the page and the result dialog.
target_sources(movra_features_wordbook_my_book PRIVATE
  presentation/pages/add_words_page.h presentation/pages/add_words_page.cpp)
target_link_libraries(movra_features_wordbook_my_book PRIVATE movra_features_wordbook_select_textbook movra_shared_utils)
list(APPEND movra_my_book_saved_add_qml
  presentation/pages/qml/AddWordsPage.qml
  presentation/widgets/qml/ExportWordsResultDialog.qml)
# Our own pictures (assets/make_my_book_pictures.sh); the result header's
# tick is the wordbook presentation's.
set(movra_my_book_add_pictures)
foreach(picture common/camera.png word-book/detail/add_word_copy.png
        word-book/my-words-note/export-words-result-reason-bg.png)
  set(path assets/image/${picture})
  set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS image/${picture})
  list(APPEND movra_my_book_add_pictures ${path})
endforeach()
qt_add_resources(movra_features_wordbook_my_book my_book_add_words_assets PREFIX /assets
  FILES ${movra_my_book_add_pictures})
