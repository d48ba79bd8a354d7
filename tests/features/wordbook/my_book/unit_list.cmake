# The unit list editor: its controller on held requests behind the real
# repository.
target_sources(test_features_wordbook_my_book PRIVATE
  presentation/providers/unit_list_edit_controller_test.cpp)
target_link_libraries(test_features_wordbook_my_book PRIVATE movra_shared_upload)

# The editor in the application's router against the in-process stand-in,
# logged in, in a window on the test display; screenshots to the build folder.
movra_add_test(test_features_wordbook_my_book_unit_list_page
  LABEL features/wordbook/my_book
  TIMEOUT 240
  SOURCES presentation/pages/unit_list_edit_e2e_test.cpp
  LIBS movra_features_wordbook_home movra_features_wordbook_my_book movra_features_wordbook_word_kit
    movra_features_wordbook_select_textbook movra_features_wordbook_data movra_features_account_data
    movra_features_account_switcher movra_platform_router movra_shared_widgets movra_shared_upload movra_vanto_image movra_router
    movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api movra_core_auth movra_core_user
    movra_core_toast movra_core_storage movra_core_config movra_core_layout movra_core_sizing movra_core_theme
    movra_core_keyboard movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_audio
    Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_my_book_unit_list_page PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_MY_BOOK_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra from the seeded book's "修改目录" against the stand-in program
# under Xvfb: rename the book, a new cover, rename and move a unit, add one
# and delete it, back on the detail.
movra_add_program_e2e(features.wordbook.my_book.unit_list_edit_program_e2e
  LABEL features/wordbook/my_book SCRIPT presentation/pages/unit_list_edit_program_e2e.py TIMEOUT 240)
