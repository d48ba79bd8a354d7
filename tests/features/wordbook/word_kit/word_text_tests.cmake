# Word text renderers and spelling widgets.
movra_add_test(test_features_wordbook_word_text
  LABEL features/wordbook/word_kit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_text/kit_window.h
    ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_text/word_pieces_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_text/word_text_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_text/word_text_views_test.cpp
  LIBS movra_features_wordbook_word_kit movra_shared_widgets movra_router movra_platform_router movra_core_auth
    movra_core_user movra_core_storage movra_core_database movra_platform_secure_store movra_core_theme
    movra_core_sizing movra_core_layout movra_platform_async Qt6::Quick Qt6::Svg Qt6::Test)
target_compile_definitions(test_features_wordbook_word_text PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/presentation/widgets")
