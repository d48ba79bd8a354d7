list(APPEND movra_scene_presentation_test_sources
  words/scene_book_word_prefill_test.cpp
  words/word_tab_model_test.cpp
  pdf/pdf_export_tab_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  words_pdf_window_test.cpp)
# The real program on the word and PDF tabs: a card's word sounds, the
# export with its overlay and dialog, "去学习" into word learning.
movra_add_program_e2e(features.sentence.reading.ai_speaking_detail.words_pdf.program_e2e
  LABEL features/sentence/reading/ai_speaking_detail/presentation SCRIPT pages/scene_words_pdf_program_e2e.py TIMEOUT 240)
