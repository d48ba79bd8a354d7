# The read step: score reading and view rules, the voice session on the fake
# player against the in-process stand-in's scripted evaluation, and the
# screen with its recorder on scripted microphones fed with the generated
# recordings, in a window.
include(${PROJECT_SOURCE_DIR}/tools/recording_fixtures.cmake)
movra_add_test(test_features_wordbook_word_learning_read_step
  LABEL features/wordbook/word_learning/presentation
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/recording/fake_recorder_backend.h
    ${PROJECT_SOURCE_DIR}/tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h
    ${PROJECT_SOURCE_DIR}/tests/shared/support/api_client_fixture.h
    ${PROJECT_SOURCE_DIR}/tests/shared/widgets/scripted_recording_runtime.h
    ${CMAKE_CURRENT_LIST_DIR}/widgets/read_step/score_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/read_step/read_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/read_step/voice_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/widgets/read_step/read_step_view_test.cpp
  LIBS movra_features_wordbook_word_learning
    movra_features_wordbook_word_kit movra_shared_widgets movra_shared_evaluation movra_tools_api_stand_in
    movra_core_network movra_vanto_audio movra_router movra_platform_router movra_core_auth movra_core_user
    movra_core_storage movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing
    movra_core_layout movra_core_toast movra_core_keyboard movra_platform_prefs movra_test_quick_scene Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_read_step PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_RECORDING_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio"
  MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/widgets/read_step")
add_dependencies(test_features_wordbook_word_learning_read_step movra_recording_fixtures)
