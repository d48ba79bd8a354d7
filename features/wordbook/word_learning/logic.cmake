# Parameters, loader, state and controller of word learning.
list(APPEND movra_word_learning_sources
  data/word_learning_params.h data/word_learning_params.cpp
  data/book_course_words_prefill.h data/book_course_words_prefill.cpp
  data/self_book_word_prefill.h data/self_book_word_prefill.cpp
  data/word_learning_state.h data/word_learning_state.cpp
  data/word_learning_state_composer.h data/word_learning_state_composer.cpp
  data/study_content_resolver.h data/study_content_resolver.cpp
  presentation/providers/word_learning_loader.h presentation/providers/word_learning_loader.cpp
  presentation/providers/word_learning_controller.h presentation/providers/word_learning_controller.cpp)
list(APPEND movra_word_learning_public_libs movra_router movra_platform_router movra_platform_state
  movra_platform_async movra_features_wordbook_word_kit movra_shared_selection movra_shared_evaluation
  movra_core_config)
list(APPEND movra_word_learning_private_libs movra_core_toast movra_core_network)
