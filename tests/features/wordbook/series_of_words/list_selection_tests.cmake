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
