# Settings, step identity and the step sessions of word learning.
movra_add_test(test_features_wordbook_word_learning_sessions
  LABEL features/wordbook/word_learning
  SOURCES
    word_learning_settings_test.cpp
  LIBS movra_features_wordbook_word_learning movra_core_storage movra_platform_prefs)
