# The unit list editor of "/wordbook/unit-list-edit": the state and the
# controller.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/unit_list_edit_state.h
  presentation/providers/unit_list_edit_controller.h presentation/providers/unit_list_edit_controller.cpp)
target_link_libraries(movra_features_wordbook_my_book PRIVATE movra_shared_upload movra_core_layout movra_features_wordbook_select_textbook)
target_sources(movra_features_wordbook_my_book PRIVATE
  presentation/pages/unit_list_edit_page.h presentation/pages/unit_list_edit_page.cpp)
set(movra_my_book_unit_list_qml
  presentation/pages/qml/UnitListEditPage.qml
  presentation/widgets/qml/EditUnitItem.qml)
