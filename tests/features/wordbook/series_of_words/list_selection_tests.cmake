# The article list and the word selection: the controllers, the page
# objects and the theme sheet's checks.
movra_add_test(test_features_wordbook_series_of_words_list_selection
  LABEL features/wordbook/series_of_words
  SOURCES
    held_article_api.h
    presentation/providers/series_list_controller_test.cpp
    presentation/providers/series_word_selection_controller_test.cpp
    presentation/widgets/select_theme_popup_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_data movra_router movra_platform_state
    movra_platform_async movra_platform_http movra_platform_router movra_core_logger movra_core_network
    movra_core_toast movra_shared_widgets)

# The two pages and the theme sheet in the application's router against the
# in-process stand-in, with the generation view and the primary button;
# screenshots to the build folder.
movra_add_test(test_features_wordbook_series_of_words_list_selection_window
  LABEL features/wordbook/series_of_words
  TIMEOUT 180
  SOURCES presentation/pages/series_of_words_pages_window_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_data movra_features_account_data
    movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene movra_tools_api_stand_in
    movra_core_network_api movra_core_auth movra_core_user movra_core_database movra_core_toast movra_core_storage
    movra_core_config movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state
    movra_platform_async movra_vanto_image Qt6::Quick Qt6::Test)
add_dependencies(test_features_wordbook_series_of_words_list_selection_window movra_image_fixtures)
target_compile_definitions(test_features_wordbook_series_of_words_list_selection_window PRIVATE
  MOVRA_IMAGE_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/image"
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_SERIES_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra on the custom book's article list against the stand-in
# program under Xvfb: a further article ordered through the selection and
# the theme sheet, then swiped and deleted.
movra_add_program_e2e(features.wordbook.series_of_words.list_selection.program_e2e
  LABEL features/wordbook/series_of_words SCRIPT presentation/pages/series_of_words_program_e2e.py TIMEOUT 300)
