# The generation polling, the article detail controller and the article
# home's word-list loader.
movra_add_test(test_features_wordbook_series_of_words_article_logic
  LABEL features/wordbook/series_of_words
  SOURCES
    held_article_api.h
    presentation/providers/generation_polling_test.cpp
    presentation/providers/series_detail_controller_test.cpp
    data/series_of_words_home_loader_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_data movra_router movra_platform_state
    movra_platform_async movra_platform_http movra_platform_router movra_core_logger movra_core_network)
