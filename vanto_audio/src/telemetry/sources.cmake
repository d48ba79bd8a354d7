# Voice telemetry and the evaluation request it describes.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_request.h ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_telemetry.h ${CMAKE_CURRENT_LIST_DIR}/voice_telemetry.cpp)
