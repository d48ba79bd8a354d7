# Settings, playlist loader, page controller and the loop player with its
# letter clips.
list(APPEND movra_walkman_sources
  walkman_option.h walkman_option.cpp
  walkman_state.h
  walkman_loader.h walkman_loader.cpp
  walkman_controller.h walkman_controller.cpp
  walkman_playback_state.h walkman_playback_state.cpp
  walkman_playback_session.h walkman_playback_session.cpp)
list(APPEND movra_walkman_public_libs movra_platform_state movra_platform_async movra_platform_json
  movra_features_wordbook_word_kit movra_vanto_audio)

# The letter clips, made at build time (assets/make_letter_sounds.sh), at
# qrc:/assets/mp3/BCD/<c>.mp3.
function(movra_walkman_logic_resources)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/letter_sounds)
  set(clips)
  foreach(c a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 -)
    list(APPEND clips ${dir}/assets/mp3/BCD/${c}.mp3)
  endforeach()
  add_custom_command(OUTPUT ${clips}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_letter_sounds.sh ${dir}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_letter_sounds.sh
    COMMENT "Making the walkman's letter sounds")
  qt_add_resources(movra_features_wordbook_walkman walkman_letter_sounds PREFIX / BASE ${dir} FILES ${clips})
endfunction()
