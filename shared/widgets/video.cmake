# The video player views over the video engine of core/video: the player
# with its own engine, the surface, the self-hiding controls, the fullscreen
# page, the speed row and the video dialog, and the play glyph button.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/video/video_controls_model.h ${CMAKE_CURRENT_LIST_DIR}/video/video_controls_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/video_player_host.h ${CMAKE_CURRENT_LIST_DIR}/video/video_player_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video/app_video_dialog.h ${CMAKE_CURRENT_LIST_DIR}/video/app_video_dialog.cpp)
list(APPEND movra_widgets_qml
  video/qml/VideoControlIcon.qml
  video/qml/VideoControlButton.qml
  video/qml/AppVideoControls.qml
  video/qml/AppVideoSurface.qml
  video/qml/AppVideoPlayer.qml
  video/qml/FullscreenVideoView.qml
  video/qml/VideoPlaybackSpeedSelector.qml
  video/qml/AppVideoDialogView.qml
  video/qml/VideoPlayButton.qml)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PUBLIC movra_core_video)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/video)
