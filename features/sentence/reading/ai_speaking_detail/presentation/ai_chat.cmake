# The AI conversation tab: its controller with the stored scene sessions,
# the request body and the display tokens, its remote calls and voice
# downloads, the message rows, the tab object and its view with the bubbles.
list(APPEND movra_scene_presentation_sources
  ai_chat/ai_practice_tab_state.h ai_chat/ai_practice_tab_state.cpp
  ai_chat/ai_practice_tab_loader.h ai_chat/ai_practice_tab_loader.cpp
  ai_chat/ai_practice_tab_requests.h ai_chat/ai_practice_tab_requests.cpp
  ai_chat/ai_practice_tab_audio.h ai_chat/ai_practice_tab_audio.cpp
  ai_chat/ai_practice_tab_controller.h ai_chat/ai_practice_tab_controller.cpp
  ai_chat/ai_practice_messages_model.h ai_chat/ai_practice_messages_model.cpp
  ai_chat/ai_practice_tab_model.h ai_chat/ai_practice_tab_model.cpp)
list(APPEND movra_scene_presentation_public_libs movra_shared_ai movra_shared_chat_audio)
list(APPEND movra_scene_presentation_private_libs movra_shared_utils movra_core_toast movra_core_logger)
list(APPEND movra_scene_presentation_qml_files
  ai_chat/qml/AiPracticeTab.qml
  ai_chat/qml/ChatBubble.qml)
