list(APPEND movra_sentence_presentation_test_sources
  scripted_textbook_repository.h
  lecture_text_details_controller_test.cpp
  lecture_text_playback_session_test.cpp
  lecture_text_menu_test.cpp
  lecture_text_page_rules_test.cpp
  lecture_text_details_page_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h)
list(APPEND movra_sentence_presentation_test_libs movra_core_storage movra_platform_prefs movra_core_network
  movra_vanto_audio)
