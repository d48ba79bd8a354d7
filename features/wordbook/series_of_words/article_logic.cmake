# The generation polling, the article detail's state, loader and
# controller, and the article home's word-list loader.
list(APPEND movra_series_of_words_sources
  presentation/providers/generation_polling.h presentation/providers/generation_polling.cpp
  presentation/providers/series_detail_state.h presentation/providers/series_detail_state.cpp
  data/series_detail_loader.h data/series_detail_loader.cpp
  presentation/providers/series_detail_controller.h presentation/providers/series_detail_controller.cpp
  data/series_of_words_home_loader.h data/series_of_words_home_loader.cpp)
list(APPEND movra_series_of_words_public_libs movra_router movra_platform_state movra_platform_async
  movra_shared_models movra_shared_selection)
list(APPEND movra_series_of_words_private_libs movra_core_logger)
