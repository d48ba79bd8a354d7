# Parameters and loader of word learning.
list(APPEND movra_word_learning_sources
  models/word_learning_params.h models/word_learning_params.cpp
  providers/word_learning_loader.h providers/word_learning_loader.cpp)
list(APPEND movra_word_learning_public_libs movra_router movra_platform_router movra_platform_state)
list(APPEND movra_word_learning_private_libs movra_core_toast movra_core_network)
