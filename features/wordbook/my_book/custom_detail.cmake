# The custom wordbook detail of "/wordbook/my-book-detail": its loader,
# controller, the page object and the views.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/custom_wordbook_detail_state.h
  data/custom_wordbook_detail_loader.h data/custom_wordbook_detail_loader.cpp
  presentation/providers/custom_wordbook_detail_controller.h presentation/providers/custom_wordbook_detail_controller.cpp
  presentation/pages/custom_wordbook_detail_page.h presentation/pages/custom_wordbook_detail_page.cpp
  presentation/pages/custom_wordbook_detail_qml.h presentation/pages/custom_wordbook_detail_qml.cpp)
target_link_libraries(movra_features_wordbook_my_book
  PRIVATE movra_features_wordbook_shared movra_features_wordbook_word_learning movra_core_network_api)
set(movra_my_book_custom_detail_qml
  presentation/pages/qml/CustomWordbookDetailPage.qml
  presentation/widgets/qml/CustomWordbookDetailWordList.qml
  presentation/widgets/qml/CustomWordbookDetailSkeleton.qml)
