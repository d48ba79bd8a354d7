# Settings, step identity and the step sessions of word learning.
movra_add_test(test_features_wordbook_word_learning_sessions
  LABEL features/wordbook/word_learning
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    presentation/voice/session_audio_fixture.h
    presentation/providers/word_learning_settings_test.cpp
    presentation/voice/word_learning_spell_session_test.cpp
    presentation/voice/study_session_fixture.h
    presentation/voice/word_learning_study_session_test.cpp
    presentation/voice/study_sounds_test.cpp
    presentation/voice/word_learning_spell_mpv_test.cpp
  LIBS movra_features_wordbook_word_learning movra_features_wordbook_single_word_spelling movra_core_storage movra_platform_prefs
    movra_vanto_audio movra_core_mpv movra_core_cache movra_tools_api_stand_in movra_platform_http)
target_compile_definitions(test_features_wordbook_word_learning_sessions PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_AUDIO_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
add_dependencies(test_features_wordbook_word_learning_sessions movra_audio_fixtures)
# With the content resolver: the study of a page state.
if(EXISTS ${PROJECT_SOURCE_DIR}/features/wordbook/word_learning/data/study_content_resolver.cpp)
  target_sources(test_features_wordbook_word_learning_sessions PRIVATE
    presentation/voice/word_learning_study_content_test.cpp)
endif()
