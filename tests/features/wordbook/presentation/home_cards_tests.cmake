movra_add_test(test_features_wordbook_home_cards
  LABEL features/wordbook/presentation
  SOURCES
    home_cards/cards_window.h
    home_cards/study_card_shapes_test.cpp
    home_cards/home_cards_views_test.cpp
  LIBS movra_features_wordbook_presentation movra_shared_widgets movra_core_layout movra_core_sizing
    Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_home_cards PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/home_cards")
