# The unit word editor of "/wordbook/unit-word-edit-list": the state, the
# controller, the page object and the views.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/unit_word_edit_list_state.h
  presentation/providers/unit_word_edit_list_controller.h presentation/providers/unit_word_edit_list_controller.cpp
  presentation/pages/unit_word_edit_list_page.h presentation/pages/unit_word_edit_list_page.cpp)
set(movra_my_book_unit_words_qml
  presentation/pages/qml/UnitWordEditListPage.qml
  presentation/widgets/qml/EditWordItem.qml)
