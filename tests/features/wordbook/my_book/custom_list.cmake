# The custom wordbook list: its controller and page object on held requests
# behind the real repository, and the grid's move-to-front.
target_sources(test_features_wordbook_my_book PRIVATE
  held_self_book_api.h
  presentation/providers/custom_wordbook_list_controller_test.cpp
  presentation/widgets/custom_book_slide_test.cpp
  presentation/pages/custom_wordbook_list_page_test.cpp)
target_link_libraries(test_features_wordbook_my_book PUBLIC
  movra_features_wordbook_data movra_shared_ai movra_core_network movra_core_toast movra_platform_http
  movra_platform_state movra_platform_async movra_platform_json)

# The list in the application's router against the in-process stand-in,
# logged in, in a window on the test display; screenshots to the build folder.
movra_add_test(test_features_wordbook_my_book_custom_list_page
  LABEL features/wordbook/my_book
  TIMEOUT 180
  SOURCES presentation/pages/custom_wordbook_list_e2e_test.cpp
  LIBS movra_features_wordbook_home movra_features_wordbook_my_book movra_features_wordbook_word_kit
    movra_features_wordbook_data movra_features_account_data movra_features_account_switcher movra_platform_router
    movra_shared_widgets movra_router movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api
    movra_core_auth movra_core_user movra_core_toast movra_core_storage movra_core_config movra_core_layout
    movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_image
    Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_my_book_custom_list_page PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_IMAGE_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/image"
  MOVRA_MY_BOOK_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")
add_dependencies(test_features_wordbook_my_book_custom_list_page movra_image_fixtures)

# The real movra on the list against the stand-in program under Xvfb, at
# the three window sizes: create, pin, rename and delete a book.
movra_add_program_e2e(features.wordbook.my_book.custom_list_program_e2e
  LABEL features/wordbook/my_book SCRIPT presentation/pages/custom_wordbook_list_program_e2e.py TIMEOUT 330)
