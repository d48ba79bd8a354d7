# The recorder control: the quality policy, the store of accepted files and
# the controller with its QML item.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/voice_recording_quality_policy.h
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/voice_recording_quality_policy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/voice_artifact_store.h
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/voice_artifact_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/app_audio_recorder_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder/app_audio_recorder_controller.cpp)
list(APPEND movra_widgets_qml qml/AppAudioRecorder.qml)
# The type registration includes the controller's header by file name; the
# control records through the audio package and reports through the logger.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_vanto_audio movra_core_logger movra_platform_json)
