# The recorder control: its quality policy and the controller over a fake
# microphone.
movra_add_test(test_shared_widgets_recorder
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../vanto_audio/fake_media_player.h
    ${CMAKE_CURRENT_LIST_DIR}/../../vanto_audio/recording/fake_recorder_backend.h
    ${CMAKE_CURRENT_LIST_DIR}/scripted_recording_runtime.h
    ${CMAKE_CURRENT_LIST_DIR}/voice_recording_quality_policy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_audio_recorder_controller_test.cpp
  LIBS movra_shared_widgets movra_vanto_audio movra_router movra_platform_router movra_core_auth movra_core_user
    movra_core_storage movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing
    movra_core_layout movra_core_toast Qt6::Quick)

# The control against the in-process stand-in, the test session's
# microphone and libmpv with the null output.
movra_add_test(test_shared_widgets_recorder_stand_in
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../support/api_client_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/recorder_test_tone.h
    ${CMAKE_CURRENT_LIST_DIR}/recorder_stand_in_test.cpp
  LIBS movra_shared_widgets movra_shared_evaluation movra_vanto_audio movra_core_network movra_core_mpv
    movra_tools_api_stand_in movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_theme movra_core_sizing movra_core_layout
    movra_core_toast Qt6::Quick Qt6::Multimedia)
target_compile_definitions(test_shared_widgets_recorder_stand_in PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data")
