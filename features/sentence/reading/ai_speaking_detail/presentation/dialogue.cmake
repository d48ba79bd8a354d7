# The dialogue tab: its controller with the stored menu setting, its audio
# session and its view with the cover menu, top picture and player bar.
list(APPEND movra_scene_presentation_sources
  dialogue/reading_tab_state.h dialogue/reading_tab_state.cpp
  dialogue/reading_tab_controller.h dialogue/reading_tab_controller.cpp
  dialogue/reading_tab_audio_session.h dialogue/reading_tab_audio_session.cpp
  dialogue/reading_tab_model.h dialogue/reading_tab_model.cpp)
list(APPEND movra_scene_presentation_public_libs movra_shared_selection movra_shared_models movra_vanto_audio)
list(APPEND movra_scene_presentation_private_libs movra_features_sentence_data movra_platform_async movra_core_toast)
list(APPEND movra_scene_presentation_qml_files
  widgets/qml/ReadingTabBottomBar.qml
  dialogue/qml/ReadingTab.qml
  dialogue/qml/ReadingTabTitleBar.qml
  dialogue/qml/ReadingTabTopImage.qml
  dialogue/qml/ReadingTabSkeleton.qml)
# The AI icon of the current card (assets/make_scene_pictures.sh).
list(APPEND movra_scene_presentation_resources assets/image/ai/ai.png)
