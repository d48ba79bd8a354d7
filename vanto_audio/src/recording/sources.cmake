# The recording coordinator and the recorder seam it drives.
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recorder_backend.h)
