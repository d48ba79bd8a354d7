# The lobby of "/game": its state and controller, the page object running
# the card, return, rules and grade flows, and the views: the page, the PK
# navigation bars with their badges and user header, the content, the
# match overlay, the coin fly-in and the two dialogs.
list(APPEND movra_game_presentation_sources
  word_game_lobby_state.h word_game_lobby_state.cpp
  word_game_lobby_controller.h word_game_lobby_controller.cpp
  word_game_lobby_page.h word_game_lobby_page.cpp)
list(APPEND movra_game_presentation_public_libs movra_vanto_audio movra_core_user)
list(APPEND movra_game_presentation_private_libs movra_core_config movra_core_logger movra_core_network
  movra_core_toast)
list(APPEND movra_game_presentation_qml_files
  qml/WordGameLobbyPage.qml
  qml/WordGameLobbyContent.qml
  qml/WordGameLobbyCardItem.qml
  qml/WordGameLobbyNavBar.qml
  qml/GameNavBar.qml
  qml/GameNavBadge.qml
  qml/WordGameLobbyUserHeader.qml
  qml/WordGameLobbyMatchOverlay.qml
  qml/WordGameLobbyPkUser.qml
  qml/GoldRewardFlyOverlay.qml
  qml/WordGameLobbyGradeDialog.qml
  qml/WordGameLobbyRuleDialog.qml)
list(APPEND movra_game_presentation_pictures
  image/game/card1.png image/game/card2.png image/game/card3.png image/game/card4.png image/game/bk_show.png
  image/game/title.png image/game/btn.png image/game/right.png image/game/triangle.png image/game/count.png
  image/game/gold.png image/game/gold.gif image/game/candy/model.png image/game/candy/model_btn.png)
set(movra_game_lobby_sounds assets/mp3/game/matching.mp3 assets/mp3/game/match.mp3 assets/mp3/game/gold.mp3)
list(TRANSFORM movra_game_lobby_sounds PREPEND ${movra_game_presentation_sounds_dir}/ OUTPUT_VARIABLE
  movra_game_lobby_sound_files)
add_custom_command(OUTPUT ${movra_game_lobby_sound_files}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_lobby_sounds.sh ${movra_game_presentation_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_lobby_sounds.sh
  COMMENT "Making the PK lobby's sounds")
list(APPEND movra_game_presentation_sounds ${movra_game_lobby_sound_files})
