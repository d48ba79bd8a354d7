list(APPEND movra_scene_presentation_test_sources
  words/scene_book_word_prefill_test.cpp
  words/word_tab_model_test.cpp
  pdf/pdf_export_tab_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  words_pdf_window_test.cpp)
