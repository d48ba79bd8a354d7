# The custom wordbook list: its controller and page object on held requests
# behind the real repository, and the grid's move-to-front.
target_sources(test_features_wordbook_my_book PRIVATE
  held_self_book_api.h
  custom_wordbook_list_controller_test.cpp
  custom_book_slide_test.cpp
  custom_wordbook_list_page_test.cpp)
target_link_libraries(test_features_wordbook_my_book PRIVATE
  movra_features_wordbook_data movra_shared_ai movra_core_network movra_core_toast movra_platform_http
  movra_platform_state movra_platform_async movra_platform_json)
