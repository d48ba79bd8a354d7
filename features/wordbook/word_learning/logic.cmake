# Parameters, loader, state and controller of word learning.
list(APPEND movra_word_learning_sources
  models/word_learning_params.h models/word_learning_params.cpp
  models/book_course_words_prefill.h models/book_course_words_prefill.cpp
  models/word_learning_state.h models/word_learning_state.cpp
  models/word_learning_state_composer.h models/word_learning_state_composer.cpp
  models/study_content_resolver.h models/study_content_resolver.cpp
  providers/word_learning_loader.h providers/word_learning_loader.cpp
  providers/word_learning_controller.h providers/word_learning_controller.cpp)
list(APPEND movra_word_learning_public_libs movra_router movra_platform_router movra_platform_state
  movra_platform_async movra_features_wordbook_word_kit movra_shared_selection movra_shared_evaluation
  movra_core_config)
list(APPEND movra_word_learning_private_libs movra_core_toast movra_core_network)
