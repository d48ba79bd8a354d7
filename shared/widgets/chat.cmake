# The AI chat views: bubbles and their action icons, the chat list and its
# scrolling to the end.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/chat_list_scroller.h ${CMAKE_CURRENT_LIST_DIR}/chat_list_scroller.cpp)
list(APPEND movra_widgets_qml
  qml/ChatBubbleShell.qml
  qml/ChatBubbleActionIcon.qml
  qml/ChatListView.qml)
# The pictures of the chat views (assets/make_chat_pictures.py), at qrc:/assets/image/.
list(APPEND movra_widgets_resources
  assets/image/ai/copy.png
  assets/image/ai/trans.png
  assets/image/ai/lisa.png
  assets/image/ai/keyboard.png
  assets/image/ai/audio.png
  assets/image/ai/audio-1.png
  assets/image/ai/audio-cancel.png
  assets/image/ai/audio-finish.png
  assets/image/tips.png)
# The AI chat bar's logic, its stored mode and the page's draft source.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/ai_chat_storage.h ${CMAKE_CURRENT_LIST_DIR}/ai_chat_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ai_chat_input_controller.h ${CMAKE_CURRENT_LIST_DIR}/ai_chat_input_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ai_chat_bar_controller.h ${CMAKE_CURRENT_LIST_DIR}/ai_chat_bar_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ai_chat_recorder_link.h ${CMAKE_CURRENT_LIST_DIR}/ai_chat_recorder_link.cpp)
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_storage movra_core_toast)
list(APPEND movra_widgets_qml
  qml/AiChatBottomBar.qml
  qml/ChatBarSlot.qml
  qml/ChatBarCapsule.qml
  qml/ChatTipLabel.qml)
