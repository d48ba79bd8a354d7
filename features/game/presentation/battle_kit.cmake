# What the three battle pages share: the ready countdown, the result dialog
# with its rules, the game music, the quit question and the music button
# (PkGameActions), and the battle views (bars, sides, board, options, the
# wrong mask), with their pictures (assets/make_battle_kit_pictures.sh) and
# sounds (assets/make_battle_kit_sounds.sh, made at build time).
list(APPEND movra_game_presentation_sources
  pk_background_music.h pk_background_music.cpp
  pk_game_actions.h pk_game_actions.cpp
  pk_ready_countdown.h pk_ready_countdown.cpp
  pk_result.h pk_result.cpp
  pk_view_texts.h pk_view_texts.cpp)
list(APPEND movra_game_presentation_private_libs movra_core_theme)
list(APPEND movra_game_presentation_qml_files
  qml/PkReadyOverlay.qml
  qml/PkResultOverlay.qml
  qml/PkResultTitle.qml
  qml/PkResultLevelLogo.qml
  qml/PkResultLevelText.qml
  qml/PkResultButton.qml
  qml/PkGameNavBar.qml
  qml/PkTopBar.qml
  qml/PkSide.qml
  qml/PkSideAvatar.qml
  qml/PkSideProgress.qml
  qml/PkBoard.qml
  qml/PkBoardTitle.qml
  qml/PkOptionsList.qml
  qml/PkOptionBox.qml
  qml/PkWrongMask.qml)
set(movra_game_battle_kit_pictures
  candy/ready.png candy/go.png candy/success.png candy/error.png candy/btn1.png candy/ray.png candy/ray1.png
  candy/vs.png candy/title.png candy/time.png prop1.png prop2.png play.png play1.png wrong.png
  sign1.png sign1-1.png sign2.png sign2-1.png sign3.png sign3-1.png sign3-2.png
  sign1_1.png sign1_2.png sign1_3.png sign2_1.png sign2_2.png sign2_3.png sign2_4.png
  sign3_1.png sign3_2.png sign3_3.png sign3_4.png sign3_5.png
  num.png num2.png num3.png num4.png num5.png)
list(TRANSFORM movra_game_battle_kit_pictures PREPEND image/game/)
list(APPEND movra_game_presentation_pictures ${movra_game_battle_kit_pictures})
set(movra_game_battle_kit_sounds assets/mp3/game/ready.mp3 assets/mp3/game/win.mp3 assets/mp3/game/fail.mp3)
list(TRANSFORM movra_game_battle_kit_sounds PREPEND ${movra_game_presentation_sounds_dir}/ OUTPUT_VARIABLE
  movra_game_battle_kit_sound_files)
add_custom_command(OUTPUT ${movra_game_battle_kit_sound_files}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_battle_kit_sounds.sh ${movra_game_presentation_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_battle_kit_sounds.sh
  COMMENT "Making the PK battles' sounds")
list(APPEND movra_game_presentation_sounds ${movra_game_battle_kit_sound_files})
