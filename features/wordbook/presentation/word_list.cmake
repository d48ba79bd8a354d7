# The word-list kit: card selection, the word list with its rows and row
# playback, the master and delete confirmations and the word-study audio
# scope.
set(movra_word_list_dir word_list)
list(APPEND movra_wordbook_presentation_sources
  ${movra_word_list_dir}/word_card_selection_controller.h ${movra_word_list_dir}/word_card_selection_controller.cpp
  ${movra_word_list_dir}/word_selection_builder.h ${movra_word_list_dir}/word_selection_builder.cpp
  ${movra_word_list_dir}/word_audio_type.h ${movra_word_list_dir}/word_audio_type.cpp
  ${movra_word_list_dir}/word_list_playback_session.h ${movra_word_list_dir}/word_list_playback_session.cpp
  ${movra_word_list_dir}/item_scope_attached.h ${movra_word_list_dir}/item_scope_attached.cpp
  ${movra_word_list_dir}/word_list_playback_scope.h ${movra_word_list_dir}/word_list_playback_scope.cpp
  ${movra_word_list_dir}/word_learning_audio_scope.h ${movra_word_list_dir}/word_learning_audio_scope.cpp
  ${movra_word_list_dir}/word_list_audio.h ${movra_word_list_dir}/word_list_audio.cpp
  ${movra_word_list_dir}/master_confirm_store.h ${movra_word_list_dir}/master_confirm_store.cpp
  ${movra_word_list_dir}/master_toggle.h ${movra_word_list_dir}/master_toggle.cpp
  ${movra_word_list_dir}/remove_word_confirm.h ${movra_word_list_dir}/remove_word_confirm.cpp
  ${movra_word_list_dir}/word_list_flows.h ${movra_word_list_dir}/word_list_flows.cpp
  ${movra_word_list_dir}/open_word_elaboration.h ${movra_word_list_dir}/open_word_elaboration.cpp
  ${movra_word_list_dir}/word_list_item_model.h ${movra_word_list_dir}/word_list_item_model.cpp
  ${movra_word_list_dir}/word_list_row_of.h
  ${movra_word_list_dir}/word_list_item_style.h ${movra_word_list_dir}/word_list_item_style.cpp)
# The generated type registrations include the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_presentation PRIVATE ${CMAKE_CURRENT_LIST_DIR}/word_list)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_features_wordbook_presentation PUBLIC movra_vanto_audio movra_shared_models
    movra_core_sizing Qt6::Quick)
list(APPEND movra_wordbook_presentation_qml
  ${movra_word_list_dir}/qml/WordListView.qml
  ${movra_word_list_dir}/qml/WordListItem.qml
  ${movra_word_list_dir}/qml/WordListWordArea.qml
  ${movra_word_list_dir}/qml/WordListMeaningArea.qml
  ${movra_word_list_dir}/qml/WordListCoverPlaceholder.qml
  ${movra_word_list_dir}/qml/WordListExpandedArea.qml
  ${movra_word_list_dir}/qml/WordStudyActionIcon.qml
  ${movra_word_list_dir}/qml/WordListColumn.qml
  ${movra_word_list_dir}/qml/WordListPortraitLayout.qml
  ${movra_word_list_dir}/qml/WordListLandscapeLayout.qml
  ${movra_word_list_dir}/qml/ConfirmMasterContent.qml)
# Our own pictures (assets/make_word_list_pictures.sh), at qrc:/assets/image/.
foreach(picture
    word-book/bottom-detail/command.png word-book/bottom-detail/command-select.png
    word-book/bottom-detail/collect.png word-book/bottom-detail/collect-select.png
    common/delete-1.png word-book/plan-study-icon.png word-book/review-icon.png
    orange/select-1.png common/unselect-1.png)
  set(movra_word_list_picture ${movra_word_list_dir}/assets/image/${picture})
  set_source_files_properties(${movra_word_list_picture} PROPERTIES QT_RESOURCE_ALIAS assets/image/${picture})
  list(APPEND movra_wordbook_presentation_resources ${movra_word_list_picture})
endforeach()
