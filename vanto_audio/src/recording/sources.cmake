# The recording coordinator and the recorder seams it drives.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recorder_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/voice_recording_file_store.h
  ${CMAKE_CURRENT_LIST_DIR}/voice_recording_state.h
  ${CMAKE_CURRENT_LIST_DIR}/voice_recording_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recorded_artifact.h
  ${CMAKE_CURRENT_LIST_DIR}/recorded_artifact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording_coordinator.h
  ${CMAKE_CURRENT_LIST_DIR}/recording_coordinator.cpp)
