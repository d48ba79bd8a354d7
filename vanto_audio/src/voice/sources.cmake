# The record-evaluate-play loop of pronunciation exercises over an
# evaluation gateway seam.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/evaluation_gateway.h
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.h ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.cpp)
