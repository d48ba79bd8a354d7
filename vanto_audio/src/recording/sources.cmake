# The recording coordinator and the recorder seams it drives.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recorder_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/voice_recording_file_store.h)
