# The text input dialog, the PDF address modal and the notice dialogs
# (contact service, AI tips, update), with the dialog a view stands in.
set(movra_dialogs_dir ${CMAKE_CURRENT_LIST_DIR}/dialogs)
list(APPEND movra_widgets_sources
  ${movra_dialogs_dir}/current_dialog.h ${movra_dialogs_dir}/current_dialog.cpp
  ${movra_dialogs_dir}/app_text_input_dialog.h ${movra_dialogs_dir}/app_text_input_dialog.cpp
  ${movra_dialogs_dir}/pdf_url_modal.h ${movra_dialogs_dir}/pdf_url_modal.cpp
  ${movra_dialogs_dir}/contact_service_popup.h ${movra_dialogs_dir}/contact_service_popup.cpp
  ${movra_dialogs_dir}/ai_use_tips_dialog.h ${movra_dialogs_dir}/ai_use_tips_dialog.cpp
  ${movra_dialogs_dir}/spoken_ai_tips_dialog.h ${movra_dialogs_dir}/spoken_ai_tips_dialog.cpp
  ${movra_dialogs_dir}/app_update_dialog.h ${movra_dialogs_dir}/app_update_dialog.cpp)
list(APPEND movra_widgets_qml
  dialogs/qml/AppTextInputDialog.qml
  dialogs/qml/PdfUrlModal.qml
  dialogs/qml/ContactServicePopup.qml
  dialogs/qml/AiUseTipsDialog.qml
  dialogs/qml/AppUpdateDialog.qml)
# Our own picture (assets/make_sentence_pictures.sh), at qrc:/assets/image/.
list(APPEND movra_widgets_resources assets/image/activity/pay-fail-bg.png)
# The dialogs include each other by file name; they use the toast, the
# update state, the web launcher and the clipboard copy.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${movra_dialogs_dir})
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_toast movra_core_update movra_core_web
    movra_core_network movra_core_network_api movra_platform_state movra_platform_async movra_platform_http)
