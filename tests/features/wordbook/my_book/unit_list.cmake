# The unit list editor: its controller on held requests behind the real
# repository.
target_sources(test_features_wordbook_my_book PRIVATE
  presentation/providers/unit_list_edit_controller_test.cpp)
target_link_libraries(test_features_wordbook_my_book PRIVATE movra_shared_upload)
