# The word tab (its controller, card rows and the word-learning prefill of a
# scene word, the card shared with the reading lessons) and the PDF export
# tab (its controller in the scene-book and reading-catalogue modes, the
# preview, the page navigator and the export bar).
list(APPEND movra_scene_presentation_sources
  words/word_tab_controller.h words/word_tab_controller.cpp
  words/scene_book_word_prefill.h words/scene_book_word_prefill.cpp
  words/word_tab_model.h words/word_tab_model.cpp
  pdf/pdf_export_tab_controller.h pdf/pdf_export_tab_controller.cpp
  pdf/pdf_export_tab_model.h pdf/pdf_export_tab_model.cpp)
list(APPEND movra_scene_presentation_public_libs movra_features_wordbook movra_features_wordbook_word_kit)
list(APPEND movra_scene_presentation_private_libs movra_features_sentence_data movra_shared_pdf movra_core_toast
  movra_core_logger movra_platform_async)
list(APPEND movra_scene_presentation_qml_files
  words/qml/WordTabCard.qml
  words/qml/WordTab.qml
  pdf/qml/PdfExportButton.qml
  pdf/qml/PdfPageNavigator.qml
  pdf/qml/PdfExportTab.qml)
