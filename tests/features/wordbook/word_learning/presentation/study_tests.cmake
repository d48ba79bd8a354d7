# The learn step's study views: their rules as tables, and the views in a
# window over the stand-in's sample words.
movra_add_test(test_features_wordbook_word_learning_study
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    widgets/study/study_sample_words.h
    widgets/study/study_window.h
    widgets/study/study_view_rules_test.cpp
    widgets/study/study_views_test.cpp
    widgets/study/study_content_test.cpp
  LIBS movra_features_wordbook_word_learning movra_features_wordbook_word_kit movra_shared_widgets
    movra_tools_api_stand_in movra_vanto_audio movra_core_theme movra_core_sizing movra_core_layout
    movra_platform_async Qt6::Quick Qt6::Svg Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_study PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/widgets/study")
