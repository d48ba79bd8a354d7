movra_add_test(test_features_wordbook_guide
  LABEL features/wordbook/word_kit
  SOURCES
    presentation/widgets/guide/guide_rules_test.cpp
    presentation/widgets/guide/first_use_guide_test.cpp
  LIBS movra_features_wordbook_word_kit movra_shared_widgets movra_core_keyboard movra_core_toast
    movra_core_layout movra_core_sizing movra_platform_async Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_guide PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/presentation/widgets/guide")
