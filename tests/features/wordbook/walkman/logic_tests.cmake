# Parameters, settings, playlist loader and controller; the loop player on
# fake players and the fake clock; the playlists of the in-process stand-in.
movra_add_test(test_features_wordbook_walkman_logic
  LABEL features/wordbook/walkman
  SOURCES
    walkman_data_test.cpp
    walkman_api.h
    walkman_controller_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    walkman_playback_session_test.cpp
    walkman_stand_in_test.cpp
  LIBS movra_features_wordbook_walkman movra_features_wordbook_word_kit movra_features_wordbook_data
    movra_tools_api_stand_in movra_router movra_platform_router movra_platform_state movra_platform_async
    movra_platform_json movra_platform_http movra_core_network movra_core_network_api movra_core_storage movra_platform_prefs
    movra_vanto_audio Qt6::Test)
target_compile_definitions(test_features_wordbook_walkman_logic PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_STAND_IN_AUDIO_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
add_dependencies(test_features_wordbook_walkman_logic movra_audio_fixtures)
