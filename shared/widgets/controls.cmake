# Adaptive layout, buttons and small icons, text and progress bars, and the
# accessibility hints that views read.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/accessibility_hints.h ${CMAKE_CURRENT_LIST_DIR}/accessibility_hints.cpp)
