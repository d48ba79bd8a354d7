list(APPEND movra_scene_presentation_test_sources
  read_after/read_after_scripted_repository.h
  read_after/read_after_tab_controller_test.cpp
  read_after/read_after_tab_model_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h)
list(APPEND movra_scene_presentation_window_test_sources
  read_after/read_after_tab_window_test.cpp)
include(${PROJECT_SOURCE_DIR}/tools/recording_fixtures.cmake)
# The window target is made after the parts are read.
cmake_language(DEFER CALL target_compile_definitions test_features_sentence_reading_ai_speaking_detail_presentation_window
  PRIVATE MOVRA_RECORDING_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
cmake_language(DEFER CALL add_dependencies test_features_sentence_reading_ai_speaking_detail_presentation_window
  movra_recording_fixtures)

# The real movra's read-after tab against the stand-in program under Xvfb,
# with a null sink whose monitor is the microphone: a spoken take evaluated
# with its badge and colours, and the stored badge after a restart.
movra_add_program_e2e(features.sentence.reading.ai_speaking_detail.read_after_tab.program_e2e
  LABEL features/sentence/reading/ai_speaking_detail/presentation SCRIPT read_after/read_after_tab_program_e2e.py TIMEOUT 240)
