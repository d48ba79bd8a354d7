# The article home's controller and the article's PDF export.
movra_add_test(test_features_wordbook_series_of_words_home_export
  LABEL features/wordbook/series_of_words
  SOURCES
    held_article_api.h
    presentation/providers/series_of_words_home_controller_test.cpp
    presentation/providers/series_article_pdf_export_controller_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_vocabulary_pdf_export
    movra_features_wordbook_data movra_router movra_platform_state movra_platform_async movra_platform_http
    movra_platform_router movra_core_logger movra_core_network movra_core_toast movra_shared_widgets)

# Both pages in the application's router against the in-process stand-in:
# the word choice to the theme sheet, a refused order keeping it open, the
# generating view to the detail with its id; the templates, the overlay and
# the dialog twice. Screenshots to the build folder.
movra_add_test(test_features_wordbook_series_of_words_home_export_window
  LABEL features/wordbook/series_of_words
  TIMEOUT 180
  SOURCES presentation/pages/series_of_words_home_export_window_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_vocabulary_pdf_export
    movra_features_wordbook_home movra_features_wordbook_word_kit movra_features_wordbook_data
    movra_features_account_data movra_features_account_switcher movra_platform_router movra_shared_widgets
    movra_shared_pdf movra_router movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api
    movra_core_auth movra_core_user movra_core_toast movra_core_storage movra_core_config movra_core_layout
    movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state movra_platform_async
    movra_vanto_audio movra_vanto_image Qt6::Quick Qt6::Test)
add_dependencies(test_features_wordbook_series_of_words_home_export_window movra_app_static_fixtures)
target_compile_definitions(test_features_wordbook_series_of_words_home_export_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_STAND_IN_APP_STATIC_DIR="${PROJECT_BINARY_DIR}/fixtures/app_static"
  MOVRA_SERIES_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra on the article home of the custom book's source, then on
# the article's PDF export, against the stand-in program under Xvfb: words,
# a theme, the generating view until the article is written; both templates,
# the overlay and the address dialog twice with "复制链接".
movra_add_program_e2e(features.wordbook.series_of_words.home_export.program_e2e
  LABEL features/wordbook/series_of_words SCRIPT presentation/pages/series_of_words_home_export_program_e2e.py
  TIMEOUT 240)
