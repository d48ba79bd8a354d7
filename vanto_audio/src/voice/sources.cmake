# The record-evaluate-play loop of pronunciation exercises over an
# evaluation gateway seam.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/evaluation_gateway.h
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.h ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.cpp)

# The spoken feedback by score band, made with espeak-ng and lame at build
# time: qrc:/assets/mp3/greate.mp3, good.mp3 and try_again.mp3, for every
# page that scores a reading.
set(movra_feedback_sounds_dir ${CMAKE_CURRENT_BINARY_DIR}/feedback_sounds)
set(movra_feedback_sounds
  ${movra_feedback_sounds_dir}/assets/mp3/greate.mp3
  ${movra_feedback_sounds_dir}/assets/mp3/good.mp3
  ${movra_feedback_sounds_dir}/assets/mp3/try_again.mp3)
add_custom_command(OUTPUT ${movra_feedback_sounds}
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_feedback_sounds.sh ${movra_feedback_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_feedback_sounds.sh
  COMMENT "Speaking the score feedback clips")
qt_add_resources(movra_vanto_audio vanto_audio_feedback_sounds
  PREFIX /
  BASE ${movra_feedback_sounds_dir}
  FILES ${movra_feedback_sounds})
