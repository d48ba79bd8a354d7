# The custom wordbook detail of "/wordbook/my-book-detail": its loader,
# controller, the page object and the views.
target_sources(movra_features_wordbook_my_book PRIVATE
  custom_wordbook_detail_state.h
  custom_wordbook_detail_loader.h custom_wordbook_detail_loader.cpp
  custom_wordbook_detail_controller.h custom_wordbook_detail_controller.cpp
  custom_wordbook_detail_page.h custom_wordbook_detail_page.cpp
  custom_wordbook_detail_qml.h custom_wordbook_detail_qml.cpp)
target_link_libraries(movra_features_wordbook_my_book
  PRIVATE movra_features_wordbook_shared movra_features_wordbook_word_learning movra_core_network_api)
set(movra_my_book_custom_detail_qml
  qml/CustomWordbookDetailPage.qml
  qml/CustomWordbookDetailWordList.qml
  qml/CustomWordbookDetailSkeleton.qml)
