# The recorder backend over QAudioSource and the recording files.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/temporary_voice_recording_file_store.h ${CMAKE_CURRENT_LIST_DIR}/temporary_voice_recording_file_store.cpp)
