# The article detail's state rules and its audio session on the engine's
# fake player.
movra_add_test(test_features_wordbook_series_of_words_detail
  LABEL features/wordbook/series_of_words
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h
    presentation/providers/series_detail_state_test.cpp
    presentation/voice/series_detail_audio_session_test.cpp
  LIBS movra_features_wordbook_series_of_words movra_features_wordbook_shared movra_vanto_audio
    movra_router movra_platform_async Qt6::Quick)
