# The scene book page: its state and controller (tabs by the AI switch, the
# kind's scene books), the page object, the page, the chapter drawer and
# the tabs' placeholders.
list(APPEND movra_scene_presentation_sources
  providers/ai_speaking_detail_state.h providers/ai_speaking_detail_state.cpp
  providers/ai_speaking_detail_controller.h providers/ai_speaking_detail_controller.cpp
  pages/ai_speaking_detail_page.h pages/ai_speaking_detail_page.cpp)
list(APPEND movra_scene_presentation_private_libs movra_core_logger movra_core_config movra_core_network_api)
list(APPEND movra_scene_presentation_qml_files
  pages/qml/AiSpeakingDetailPage.qml
  pages/qml/AiSpeakingChapterDrawer.qml
  pages/qml/SceneTabPlaceholder.qml)
