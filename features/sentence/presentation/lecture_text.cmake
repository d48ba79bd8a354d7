# The text page: its controller (the unit's pages and sentences, moving on,
# deleting, the menu visibility, the listened task), its player and the
# bottom bar's menu rules and the page's route and tap rules.
list(APPEND movra_sentence_presentation_sources
  lecture_text_details_controller.h lecture_text_details_controller.cpp
  lecture_text_playback_session.h lecture_text_playback_session.cpp
  lecture_text_menu.h lecture_text_menu.cpp
  lecture_text_page_rules.h lecture_text_page_rules.cpp)
list(APPEND movra_sentence_presentation_public_libs movra_router movra_shared_selection movra_vanto_audio)
list(APPEND movra_sentence_presentation_private_libs movra_shared_widgets movra_core_network)
