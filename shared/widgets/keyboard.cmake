# The answer field, the keyboard panel, the letter keyboard, the switch
# action and the handwriting pad's application wrapper.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_metrics.h ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_metrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_letter_preference.h
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_letter_preference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_key_area.h ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_key_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_key_feedback.h
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_key_feedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_panel_controller.h
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_panel_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/handwriting_placeholder_delay.h
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/handwriting_placeholder_delay.cpp)
list(APPEND movra_widgets_qml
  keyboard/qml/KeyboardKey.qml
  keyboard/qml/CustomKeyboard.qml
  keyboard/qml/CustomKeyboardPanel.qml
  keyboard/qml/CustomKeyboardTextField.qml
  keyboard/qml/KeyboardSwitchAction.qml
  keyboard/qml/HandwritingPanel.qml)
# The delete key's picture, drawn by assets/make_keyboard_pictures.py.
list(APPEND movra_widgets_resources assets/image/keyboard/delete-one.png)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_keyboard movra_core_settings movra_core_logger movra_core_layout
    movra_vanto_audio movra_vanto_handwriting_keyboard)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/keyboard)
