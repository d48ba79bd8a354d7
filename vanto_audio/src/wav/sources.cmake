# WAV inspection and repair on plain bytes, and the MP3 encoder over LAME.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wav_file_error.h
  ${CMAKE_CURRENT_LIST_DIR}/wav_chunks.h ${CMAKE_CURRENT_LIST_DIR}/wav_chunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_file_info.h ${CMAKE_CURRENT_LIST_DIR}/audio_file_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_file_io.h ${CMAKE_CURRENT_LIST_DIR}/wav_file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_recording_normalizer.h ${CMAKE_CURRENT_LIST_DIR}/wav_recording_normalizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_sample_rate.h ${CMAKE_CURRENT_LIST_DIR}/wav_sample_rate.cpp)
