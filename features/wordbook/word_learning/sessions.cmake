# Settings, step identity and the step sessions of word learning.
list(APPEND movra_word_learning_sources
  models/word_learning_step.h models/word_learning_step.cpp
  providers/word_learning_settings_controller.h providers/word_learning_settings_controller.cpp
  voice/word_learning_spell_session.h voice/word_learning_spell_session.cpp)
list(APPEND movra_word_learning_public_libs movra_platform_state movra_vanto_audio)
