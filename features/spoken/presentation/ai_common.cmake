# What the AI conversations share: the voice-error toast and the clear-history
# button with its confirmation.
list(APPEND movra_spoken_presentation_sources
  chat_voice_error.h chat_voice_error.cpp
  ai_clear_chat_action.h ai_clear_chat_action.cpp)
list(APPEND movra_spoken_presentation_public_libs Qt6::Qml)
list(APPEND movra_spoken_presentation_private_libs movra_shared_widgets movra_core_logger movra_core_toast)
list(APPEND movra_spoken_presentation_qml_files qml/AiClearChatButton.qml)
