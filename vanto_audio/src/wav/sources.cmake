# WAV inspection and repair on plain bytes, and the MP3 encoder over LAME.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wav_file_error.h
  ${CMAKE_CURRENT_LIST_DIR}/wav_chunks.h ${CMAKE_CURRENT_LIST_DIR}/wav_chunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_file_info.h ${CMAKE_CURRENT_LIST_DIR}/audio_file_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_file_io.h ${CMAKE_CURRENT_LIST_DIR}/wav_file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_recording_normalizer.h ${CMAKE_CURRENT_LIST_DIR}/wav_recording_normalizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_sample_rate.h ${CMAKE_CURRENT_LIST_DIR}/wav_sample_rate.cpp)

target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mp3_sample_stream.h
  ${CMAKE_CURRENT_LIST_DIR}/lame_mp3_stream.h ${CMAKE_CURRENT_LIST_DIR}/lame_mp3_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_mp3_encoder.h ${CMAKE_CURRENT_LIST_DIR}/wav_mp3_encoder.cpp)
find_library(MOVRA_MP3LAME_LIBRARY mp3lame REQUIRED)
target_link_libraries(movra_vanto_audio PRIVATE ${MOVRA_MP3LAME_LIBRARY})
