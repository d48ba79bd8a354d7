# The learned and mastered lists' controller.
list(APPEND movra_reading_presentation_test_sources
  vocabulary_progress_list/vocabulary_progress_list_controller_test.cpp)

# The lists in the application's router against the in-process stand-in, in
# a window on the test display; screenshots to the build folder.
movra_add_test(test_features_reading_presentation_progress_lists_window
  LABEL features/reading/presentation
  TIMEOUT 180
  SOURCES vocabulary_progress_list/vocabulary_progress_list_window_test.cpp
  LIBS movra_features_reading_presentation movra_features_reading_data movra_features_account_switcher
    movra_features_account_data movra_features_wordbook movra_platform_router movra_shared_widgets movra_router
    movra_vanto_image movra_test_quick_scene movra_tools_api_stand_in movra_core_network_api movra_core_auth
    movra_core_user movra_core_toast movra_core_storage movra_core_database movra_core_config movra_core_layout
    movra_core_sizing movra_core_theme movra_platform_prefs movra_platform_state movra_platform_async Qt6::Quick
    Qt6::Test)
target_compile_definitions(test_features_reading_presentation_progress_lists_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_READING_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

movra_add_program_e2e(features.reading.presentation.vocabulary_progress_list_program_e2e
  LABEL features/reading/presentation SCRIPT vocabulary_progress_list/vocabulary_progress_list_program_e2e.py
  TIMEOUT 240)
