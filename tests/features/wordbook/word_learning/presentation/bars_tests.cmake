# The bars of the word-learning page: their rules, views and settings sheet.
movra_add_test(test_features_wordbook_word_learning_bars
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widgets/bars/bars_window.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/bars/bars_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/bars/bars_views_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/bars/settings_sheet_test.cpp
  LIBS movra_features_wordbook_word_learning movra_features_wordbook_word_kit movra_shared_widgets
    movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage movra_core_database
    movra_platform_secure_store movra_platform_prefs movra_platform_state movra_core_theme movra_core_sizing
    movra_core_layout movra_platform_async Qt6::Quick Qt6::Svg Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_bars PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
