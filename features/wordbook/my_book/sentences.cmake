# The sentences of the pupil's own photo textbooks: adding sentences of
# "/wordbook/add-sentence" and the sentence editor of
# "/wordbook/lecture-editorial", their states, controllers, page objects and
# views, over the sentence area's textbook repository.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/add_sentence_state.h
  data/sentence_content_editor_state.h
  presentation/providers/add_sentence_controller.h presentation/providers/add_sentence_controller.cpp
  presentation/providers/sentence_content_editor_controller.h
  presentation/providers/sentence_content_editor_controller.cpp
  presentation/providers/sentence_rows_model.h presentation/providers/sentence_rows_model.cpp
  presentation/pages/add_sentence_page.h presentation/pages/add_sentence_page.cpp
  presentation/pages/sentence_content_editor_page.h presentation/pages/sentence_content_editor_page.cpp)
target_link_libraries(movra_features_wordbook_my_book
  PUBLIC movra_features_sentence_data
  PRIVATE movra_features_wordbook_learn_sentences movra_core_theme)
set(movra_my_book_sentences_qml
  presentation/pages/qml/AddSentencePage.qml
  presentation/pages/qml/SentenceContentEditorPage.qml
  presentation/widgets/qml/AddSentenceLabeledInput.qml
  presentation/widgets/qml/SentenceContentList.qml
  presentation/widgets/qml/SentenceContentEditDialog.qml)
# The generated type registration includes the cards' model by file name.
target_include_directories(movra_features_wordbook_my_book PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/presentation/providers)
