# The audio glyphs (pronunciation glyph and button, sound and slow-play
# icons, the chat play glyph), their shared animation and the record button.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/glyph_animation.h ${CMAKE_CURRENT_LIST_DIR}/glyph_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_glyph_item.h ${CMAKE_CURRENT_LIST_DIR}/audio_glyph_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_glyph_item.h ${CMAKE_CURRENT_LIST_DIR}/pronunciation_glyph_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/svg_path_parser.h ${CMAKE_CURRENT_LIST_DIR}/svg_path_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_play_icon_item.h ${CMAKE_CURRENT_LIST_DIR}/sound_play_icon_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_play_glyph_item.h ${CMAKE_CURRENT_LIST_DIR}/chat_play_glyph_item.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/qml/PronunciationIcons.qml
  PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND movra_widgets_qml
  qml/PronunciationGlyphView.qml
  qml/PronunciationIcons.qml
  qml/PronunciationPlayButton.qml
  qml/SoundPlayIcon.qml
  qml/SlowPlayIcon.qml
  qml/ChatPlayGlyph.qml
  qml/RecordButton.qml)
