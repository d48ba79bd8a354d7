# The "/wordbook" page: its pure rules, the page in a window over provider
# overrides, and the home's data against the in-process stand-in.
movra_add_test(test_features_wordbook_home_page
  LABEL features/wordbook/presentation
  SOURCES
    home/home_rules_test.cpp
    home/wordbook_tab_page_test.cpp
    home/wordbook_home_stand_in_test.cpp
    home/wordbook_home_e2e_test.cpp
  LIBS movra_features_wordbook_presentation movra_features_wordbook_data movra_features_account_data
    movra_features_account_switcher movra_platform_router
    movra_shared_widgets movra_router movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api
    movra_core_auth movra_core_user movra_core_database movra_core_toast movra_core_storage movra_core_config
    movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state
    movra_platform_async Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_home_page PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_HOME_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra's home against the stand-in program under Xvfb, at the three
# window sizes, logged out and logged in.
movra_add_program_e2e(features.wordbook.presentation.home.program_e2e
  LABEL features/wordbook/presentation SCRIPT home/wordbook_home_program_e2e.py TIMEOUT 480)
