# The recorder backend over QAudioSource and the recording files.
find_package(Qt6 REQUIRED COMPONENTS Multimedia GLOBAL)
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/temporary_voice_recording_file_store.h
  ${CMAKE_CURRENT_LIST_DIR}/temporary_voice_recording_file_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording_wav_sink.h ${CMAKE_CURRENT_LIST_DIR}/recording_wav_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_voice_recorder_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/record_voice_recorder_backend.cpp)
target_link_libraries(movra_vanto_audio PRIVATE Qt6::Multimedia)
