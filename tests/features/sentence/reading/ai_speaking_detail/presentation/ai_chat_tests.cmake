list(APPEND movra_scene_presentation_test_sources
  ai_chat/fake_ai_practice.h
  ai_chat/ai_practice_tab_loader_test.cpp
  ai_chat/ai_practice_tab_controller_test.cpp
  ai_chat/ai_practice_tab_model_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  ai_chat/ai_practice_tab_window_test.cpp)
# The sentence voice the stand-in streams is a spoken dialogue line.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  CALL target_compile_definitions test_features_sentence_reading_ai_speaking_detail_presentation_window PRIVATE
    MOVRA_STAND_IN_AUDIO_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  CALL add_dependencies test_features_sentence_reading_ai_speaking_detail_presentation_window movra_scene_sounds)
# The real program: a typed turn and a spoken one (the WAV through the microphone).
movra_add_program_e2e(features.sentence.reading.ai_speaking_detail.ai_practice.program_e2e
  LABEL features/sentence/reading/ai_speaking_detail/presentation SCRIPT ai_chat/ai_practice_program_e2e.py TIMEOUT 240
  DEPENDS movra_recording_fixtures movra_scene_sounds)
