# The battles' shared parts: the music over a fake player and the
# application's runtime, PkGameActions over scripted dialogs, the ready
# countdown and the result's rules on a fake clock, the close action.
movra_add_test(test_features_game_presentation_battle_kit
  LABEL features/game/presentation
  SOURCES pk_battle_kit_test.cpp
  LIBS movra_features_game_presentation movra_features_game_data movra_shared_widgets movra_vanto_audio
    movra_platform_router movra_platform_state movra_platform_async movra_core_auth Qt6::Test Qt6::Quick)

# The battle views, the ready countdown and the result dialog in a window;
# screenshots to the build folder.
movra_add_test(test_features_game_presentation_battle_kit_window
  LABEL features/game/presentation
  TIMEOUT 240
  SOURCES pk_battle_kit_window_test.cpp
  LIBS movra_features_game_presentation movra_features_game_data movra_shared_widgets movra_router
    movra_test_quick_scene movra_core_theme movra_core_sizing movra_core_layout movra_vanto_image
    movra_platform_router movra_platform_state movra_platform_async Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_game_presentation_battle_kit_window PRIVATE
  MOVRA_GAME_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots")
