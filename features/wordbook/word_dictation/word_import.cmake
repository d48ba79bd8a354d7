# The dictation word import of "/wordbook/select-unit-add-words": its state,
# the controller (submit, photo), the field's text rules, the page object
# and the views (pictures by assets/make_word_import_pictures.sh).
list(APPEND movra_word_dictation_sources
  data/dictation_word_import_state.h
  presentation/providers/dictation_word_import_controller.h
  presentation/providers/dictation_word_import_controller.cpp
  presentation/pages/dictation_word_import_text.h presentation/pages/dictation_word_import_text.cpp
  presentation/pages/dictation_word_import_page.h presentation/pages/dictation_word_import_page.cpp)
list(APPEND movra_word_dictation_qml
  presentation/widgets/qml/DictationPhotoImportCard.qml
  presentation/pages/qml/DictationWordImportPage.qml)
list(APPEND movra_word_dictation_pictures
  image/word-book/select-add-bg.png
  image/word-book/index/radius.png)
