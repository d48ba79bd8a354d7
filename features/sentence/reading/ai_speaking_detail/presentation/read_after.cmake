# The read-after tab: its controller with the score store, its page object
# over the read-after voice session and the recorder, the sentence cards,
# the record panel and the score badge.
list(APPEND movra_scene_presentation_sources
  read_after/read_after_score_store.h read_after/read_after_score_store.cpp
  read_after/read_after_tab_controller.h read_after/read_after_tab_controller.cpp
  read_after/read_after_tab_model.h read_after/read_after_tab_model.cpp
  read_after/read_after_score_badge.h read_after/read_after_score_badge.cpp)
list(APPEND movra_scene_presentation_public_libs movra_features_sentence_voice movra_shared_evaluation)
list(APPEND movra_scene_presentation_private_libs movra_features_sentence_data movra_core_toast movra_core_network
  movra_core_logger)
list(APPEND movra_scene_presentation_qml_files
  read_after/qml/ReadAfterTab.qml
  read_after/qml/ReadAfterSentenceCard.qml
  read_after/qml/ReadAfterRecordPanel.qml
  read_after/qml/ReadAfterScoreBadge.qml)
