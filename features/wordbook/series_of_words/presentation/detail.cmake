# The article detail "/wordbook/series-detail": its audio session so far.
# Paths from presentation/.
list(APPEND movra_series_of_words_presentation_sources
  voice/series_detail_audio_session.h voice/series_detail_audio_session.cpp)
list(APPEND movra_series_of_words_public_libs movra_features_wordbook_shared movra_vanto_audio)
