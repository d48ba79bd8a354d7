# The scope hosts and the route observer, page audio ownership, the
# application runtime with its playback hosts, key feedback, the
# media-notification hooks and the background music.
find_package(Qt6 REQUIRED COMPONENTS Multimedia GLOBAL)
target_sources(movra_vanto_audio PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio_route_observer.h ${CMAKE_CURRENT_LIST_DIR}/audio_route_observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_scope_host.h ${CMAKE_CURRENT_LIST_DIR}/audio_scope_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_session_host.h ${CMAKE_CURRENT_LIST_DIR}/audio_session_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal_stop_guard.h ${CMAKE_CURRENT_LIST_DIR}/internal_stop_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vanto_audio_service.h ${CMAKE_CURRENT_LIST_DIR}/vanto_audio_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_audio_session.h ${CMAKE_CURRENT_LIST_DIR}/background_audio_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_audio_runtime.h ${CMAKE_CURRENT_LIST_DIR}/app_audio_runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/foreground_playback_host.h ${CMAKE_CURRENT_LIST_DIR}/foreground_playback_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_playback_host.h ${CMAKE_CURRENT_LIST_DIR}/background_playback_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_feedback_player.h
  ${CMAKE_CURRENT_LIST_DIR}/sound_effect_key_feedback_player.h
  ${CMAKE_CURRENT_LIST_DIR}/sound_effect_key_feedback_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_feedback.h ${CMAKE_CURRENT_LIST_DIR}/key_feedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_assets.h
  ${CMAKE_CURRENT_LIST_DIR}/play_end_action.h
  ${CMAKE_CURRENT_LIST_DIR}/vanto_audio_qml.h ${CMAKE_CURRENT_LIST_DIR}/vanto_audio_qml.cpp)
target_link_libraries(movra_vanto_audio PUBLIC Qt6::Quick movra_platform_router PRIVATE Qt6::Multimedia)

# Our own sounds, made with sox and lame at build time: the key clicks as
# qrc:/assets/mp3/keyboard/key_pressed.wav and key_all_right.wav, the game
# music as qrc:/assets/mp3/game/bk.mp3.
set(movra_scope_sounds_dir ${CMAKE_CURRENT_BINARY_DIR}/scope_sounds)
set(movra_scope_sounds
  ${movra_scope_sounds_dir}/assets/mp3/keyboard/key_pressed.wav
  ${movra_scope_sounds_dir}/assets/mp3/keyboard/key_all_right.wav
  ${movra_scope_sounds_dir}/assets/mp3/game/bk.mp3)
add_custom_command(OUTPUT ${movra_scope_sounds}
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_scope_sounds.sh ${movra_scope_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../../assets/make_scope_sounds.sh
  COMMENT "Making the key clicks and the game music")
qt_add_resources(movra_vanto_audio vanto_audio_scope_sounds
  PREFIX /
  BASE ${movra_scope_sounds_dir}
  FILES ${movra_scope_sounds})
