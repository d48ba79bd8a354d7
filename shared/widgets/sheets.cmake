# The speed and loop selection sheets with their title row.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/sheets/selection_sheets.h ${CMAKE_CURRENT_LIST_DIR}/sheets/selection_sheets.cpp)
list(APPEND movra_widgets_qml
  sheets/qml/SpeedSelectSheet.qml
  sheets/qml/LoopSelectSheet.qml
  sheets/qml/SheetTitleRow.qml)
# Our own pictures (assets/make_sentence_pictures.sh), at qrc:/assets/image/:
# the speed sheet's marker and the settings sheets' choice marks.
list(APPEND movra_widgets_resources assets/image/word-book/learn-sentences/block.png
  assets/image/word-book/exercise/checked.png assets/image/word-book/exercise/ellipse.png)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sheets)
