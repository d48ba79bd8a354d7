# The word-learning page: its coordinator and step builds without views,
# and the page in the application's router against the in-process stand-in
# (its step pager through failing, slow and cut sounds too).
movra_add_test(test_features_wordbook_word_learning_page
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    pages/word_learning_page_coordinator_test.cpp
    pages/word_learning_step_builds_test.cpp
    pages/word_learning_page_test.cpp
    pages/word_learning_step_pager_test.cpp
  LIBS movra_features_wordbook_home movra_features_wordbook_word_learning
    movra_features_wordbook_word_kit movra_features_wordbook_data movra_features_account_data
    movra_test_quick_scene
    movra_tools_api_stand_in movra_router movra_platform_router movra_shared_widgets movra_shared_selection
    movra_core_network movra_core_network_api movra_core_auth movra_core_user movra_core_database
    movra_core_toast movra_core_keyboard movra_core_storage movra_core_config movra_core_theme movra_core_sizing movra_core_layout
    movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_audio Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_page PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_WORD_LEARNING_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")
