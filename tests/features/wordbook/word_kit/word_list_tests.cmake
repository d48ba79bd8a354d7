# The word-list kit: card selection, row playback (fake players and real
# libmpv against the stand-in), the confirmations, the rows in a window.
set(movra_word_list_test_dir ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_list)
movra_add_test(test_features_wordbook_word_list
  LABEL features/wordbook/word_kit
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    ${movra_word_list_test_dir}/word_list_storage_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/presentation/providers/word_card_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presentation/voice/word_audio_type_test.cpp
    ${movra_word_list_test_dir}/master_confirm_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presentation/voice/word_list_playback_session_test.cpp
    ${movra_word_list_test_dir}/word_list_item_model_test.cpp
    ${movra_word_list_test_dir}/word_list_item_view_test.cpp
    ${movra_word_list_test_dir}/word_list_mpv_test.cpp
  LIBS movra_features_wordbook_word_kit movra_features_wordbook_data movra_shared_widgets movra_vanto_audio
    movra_core_mpv movra_core_cache movra_core_auth movra_tools_api_stand_in movra_platform_http
    movra_core_storage movra_core_layout movra_core_sizing movra_platform_prefs movra_platform_state
    movra_platform_async Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_word_list PRIVATE
  MOVRA_WIDGETS_TEST_DIR="${movra_word_list_test_dir}"
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_AUDIO_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
add_dependencies(test_features_wordbook_word_list movra_audio_fixtures)
