# The sentence read-after sheet: its session over the pronunciation session,
# the sheet's controller and view opened through the dialog layer, the learn
# step's follow-read, and the pictures of
# assets/make_sentence_sheet_pictures.sh.
set(movra_sentence_sheet_dir widgets/sentence_sheet)
list(APPEND movra_word_learning_presentation_sources
  ${movra_sentence_sheet_dir}/sentence_voice_state.h ${movra_sentence_sheet_dir}/sentence_voice_state.cpp
  ${movra_sentence_sheet_dir}/sentence_sheet_rules.h ${movra_sentence_sheet_dir}/sentence_sheet_rules.cpp
  ${movra_sentence_sheet_dir}/sentence_pronunciation_session.h ${movra_sentence_sheet_dir}/sentence_pronunciation_session.cpp
  ${movra_sentence_sheet_dir}/sentence_pronunciation_sheet.h ${movra_sentence_sheet_dir}/sentence_pronunciation_sheet.cpp
  ${movra_sentence_sheet_dir}/sentence_follow_read.h ${movra_sentence_sheet_dir}/sentence_follow_read.cpp)
list(APPEND movra_word_learning_presentation_qml
  ${movra_sentence_sheet_dir}/qml/SentenceItemScore.qml
  ${movra_sentence_sheet_dir}/qml/SentencePronunciationSheet.qml)
foreach(picture word-book/eyes-show.png word-book/example/record.png)
  set(movra_sentence_sheet_picture ${movra_word_learning_assets_dir}/image/${picture})
  set_source_files_properties(${movra_sentence_sheet_picture} PROPERTIES QT_RESOURCE_ALIAS assets/image/${picture})
  list(APPEND movra_word_learning_presentation_resources ${movra_sentence_sheet_picture})
endforeach()
list(APPEND movra_word_learning_presentation_private_libs movra_vanto_audio movra_shared_evaluation movra_core_toast
  movra_core_logger)
# The generated QML type registrations include the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_sentence_sheet_dir})
