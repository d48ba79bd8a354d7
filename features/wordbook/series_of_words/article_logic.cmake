# The generation polling, the article detail's state, loader and
# controller, and the article home's word-list loader.
list(APPEND movra_series_of_words_sources
  generation_polling.h generation_polling.cpp
  series_detail_state.h series_detail_state.cpp
  series_detail_loader.h series_detail_loader.cpp
  series_detail_controller.h series_detail_controller.cpp
  series_of_words_home_loader.h series_of_words_home_loader.cpp)
list(APPEND movra_series_of_words_public_libs movra_router movra_platform_state movra_platform_async
  movra_shared_models movra_shared_selection)
list(APPEND movra_series_of_words_private_libs movra_core_logger)
