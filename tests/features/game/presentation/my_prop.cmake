# The props page's controller and page object over a scripted game
# repository and store on a fake clock.
movra_add_test(test_features_game_presentation_my_prop
  LABEL features/game/presentation
  SOURCES
    fake_game_repository.h
    my_prop_test.cpp
  LIBS movra_features_game_presentation movra_features_game_data movra_features_store_data movra_core_network
    movra_core_toast movra_core_auth movra_platform_http movra_platform_state movra_platform_async Qt6::Test
    Qt6::Quick)

# The props page in the application's router against the in-process
# stand-in with the static host's pictures; screenshots to the build folder.
movra_add_test(test_features_game_presentation_my_prop_window
  LABEL features/game/presentation
  TIMEOUT 240
  SOURCES my_prop_window_test.cpp
  LIBS movra_features_game_presentation movra_features_game_data movra_features_wordbook_home
    movra_features_wordbook_word_kit movra_features_wordbook_data movra_features_account_data
    movra_features_account_switcher movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene
    movra_tools_api_stand_in movra_core_network_api movra_core_auth movra_core_user movra_core_toast
    movra_core_storage movra_core_config movra_core_keyboard movra_core_layout movra_core_sizing movra_core_theme
    movra_platform_prefs movra_platform_state movra_platform_async movra_vanto_audio movra_vanto_image Qt6::Quick
    Qt6::Test)
add_dependencies(test_features_game_presentation_my_prop_window movra_app_static_fixtures)
target_compile_definitions(test_features_game_presentation_my_prop_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_STAND_IN_APP_STATIC_DIR="${PROJECT_BINARY_DIR}/fixtures/app_static"
  MOVRA_GAME_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")

# The real movra against the API stand-in: the lobby's props entry, a
# stamina card bought and used through the two dialogs, back to the lobby.
movra_add_program_e2e(features.game.presentation.my_prop.program_e2e
  LABEL features/game/presentation SCRIPT my_prop_program_e2e.py TIMEOUT 180)
