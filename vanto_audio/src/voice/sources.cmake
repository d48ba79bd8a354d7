# The record-evaluate-play loop of pronunciation exercises over an
# evaluation gateway seam.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/evaluation_gateway.h
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.h ${CMAKE_CURRENT_LIST_DIR}/voice_evaluation_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_session.cpp)

# The feedback clips, made with espeak-ng, sox and lame at build time, one
# owner for every area that plays them: qrc:/assets/mp3/greate.mp3, good.mp3
# and try_again.mp3 (the read-after score bands), success-1.mp3,
# letter_success.mp3 and failure-1.mp3 (right and wrong answers), and
# success.mp3 (a matched pair, a finished round).
set(movra_feedback_sounds_dir ${CMAKE_CURRENT_BINARY_DIR}/feedback_sounds)
set(movra_feedback_sounds)
foreach(name greate good try_again success-1 letter_success failure-1 success)
  list(APPEND movra_feedback_sounds ${movra_feedback_sounds_dir}/assets/mp3/${name}.mp3)
endforeach()
add_custom_command(OUTPUT ${movra_feedback_sounds}
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_feedback_sounds.sh ${movra_feedback_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_feedback_sounds.sh
  COMMENT "Making the feedback clips")
qt_add_resources(movra_vanto_audio vanto_audio_feedback_sounds
  PREFIX /
  BASE ${movra_feedback_sounds_dir}
  FILES ${movra_feedback_sounds})
