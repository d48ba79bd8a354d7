# The text page: its controller (the unit's pages and sentences, moving on,
# deleting, the menu visibility, the listened task), its player and the
# bottom bar's menu rules, the page's route and tap rules and its page
# object.
list(APPEND movra_sentence_presentation_sources
  lecture_text_details_controller.h lecture_text_details_controller.cpp
  lecture_text_playback_session.h lecture_text_playback_session.cpp
  lecture_text_menu.h lecture_text_menu.cpp
  lecture_text_page_rules.h lecture_text_page_rules.cpp
  lecture_text_details_page.h lecture_text_details_page.cpp)
list(APPEND movra_sentence_presentation_public_libs movra_router movra_shared_selection movra_vanto_audio
  movra_shared_widgets)
list(APPEND movra_sentence_presentation_private_libs movra_core_network
  movra_core_toast movra_core_logger)
list(APPEND movra_sentence_presentation_qml_files
  qml/LectureTextDetailsPage.qml qml/BottomControlBar.qml qml/ControlButtons.qml qml/MenuView.qml
  qml/LectureMenuCell.qml qml/LectureMenuIconOption.qml)
list(APPEND movra_sentence_presentation_resources
  assets/image/sentence-reading/menu-select.png assets/image/sentence-reading/menu-unselect.png
  assets/image/sentence-reading/audio.png assets/gif/ai.gif)
