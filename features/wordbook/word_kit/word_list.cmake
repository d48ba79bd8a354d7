# The word-list kit: card selection, the word list with its rows and row
# playback, the master and delete confirmations and the word-study audio
# scope.
set(movra_word_list_dir presentation/widgets/word_list)
list(APPEND movra_wordbook_presentation_sources
  presentation/providers/word_card_selection_controller.h presentation/providers/word_card_selection_controller.cpp
  presentation/providers/word_selection_builder.h presentation/providers/word_selection_builder.cpp
  presentation/voice/word_audio_type.h presentation/voice/word_audio_type.cpp
  presentation/voice/word_list_playback_session.h presentation/voice/word_list_playback_session.cpp
  ${movra_word_list_dir}/item_scope_attached.h ${movra_word_list_dir}/item_scope_attached.cpp
  presentation/voice/word_list_playback_scope.h presentation/voice/word_list_playback_scope.cpp
  presentation/voice/word_learning_audio_scope.h presentation/voice/word_learning_audio_scope.cpp
  presentation/voice/word_list_audio.h presentation/voice/word_list_audio.cpp
  data/master_confirm_store.h data/master_confirm_store.cpp
  ${movra_word_list_dir}/master_toggle.h ${movra_word_list_dir}/master_toggle.cpp
  ${movra_word_list_dir}/remove_word_confirm.h ${movra_word_list_dir}/remove_word_confirm.cpp
  ${movra_word_list_dir}/word_list_flows.h ${movra_word_list_dir}/word_list_flows.cpp
  ${movra_word_list_dir}/open_word_elaboration.h ${movra_word_list_dir}/open_word_elaboration.cpp
  ${movra_word_list_dir}/word_list_item_model.h ${movra_word_list_dir}/word_list_item_model.cpp
  ${movra_word_list_dir}/word_list_row_of.h
  ${movra_word_list_dir}/word_list_item_style.h ${movra_word_list_dir}/word_list_item_style.cpp)
# The generated type registrations include the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_word_kit PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/${movra_word_list_dir} ${CMAKE_CURRENT_LIST_DIR}/presentation/providers
    ${CMAKE_CURRENT_LIST_DIR}/presentation/voice)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_features_wordbook_word_kit PUBLIC movra_vanto_audio movra_shared_models
    movra_core_sizing Qt6::Quick)
list(APPEND movra_word_kit_qml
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
list(APPEND movra_wordbook_presentation_resources
  assets/image/word-book/bottom-detail/command.png assets/image/word-book/bottom-detail/command-select.png
  assets/image/word-book/bottom-detail/collect.png assets/image/word-book/bottom-detail/collect-select.png
  assets/image/common/delete-1.png assets/image/word-book/plan-study-icon.png assets/image/word-book/review-icon.png
  assets/image/orange/select-1.png assets/image/common/unselect-1.png)
