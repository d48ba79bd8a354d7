# The profile editing: the avatar processor, the name and avatar flows with
# the owned-avatar sheet's model, and the dialogs in a window.
list(APPEND movra_my_presentation_test_sources avatar_crop_processor_test.cpp avatar_crop_editor_test.cpp
  profile_flows_test.cpp)

# The dialogs and sheets in the application's router against the in-process
# stand-in, in a window; screenshots to $MOVRA_SCREENSHOT_DIR when it is set.
movra_add_test(test_features_my_profile_window
  LABEL features/my/presentation
  TIMEOUT 240
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    profile_window_test.cpp
  LIBS movra_features_my_presentation movra_features_my_data movra_features_wordbook_home
    movra_features_wordbook_word_kit movra_features_wordbook_data movra_features_account_data
    movra_features_account_switcher movra_platform_router movra_shared_widgets movra_router movra_test_quick_scene
    movra_tools_api_stand_in movra_core_network_api movra_core_auth movra_core_user movra_core_toast
    movra_core_storage movra_core_config movra_core_layout movra_core_sizing movra_core_theme movra_platform_prefs
    movra_platform_state movra_platform_async movra_vanto_audio Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_my_profile_window PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data")
