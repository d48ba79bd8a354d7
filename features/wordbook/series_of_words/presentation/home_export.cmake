# The article home "/wordbook/series-index" and the article's PDF export
# "/wordbook/export-serie-pdf": their states, controllers, page objects and
# views. Paths from presentation/.
list(APPEND movra_series_of_words_presentation_sources
  providers/series_of_words_home_state.h providers/series_of_words_home_state.cpp
  providers/series_of_words_home_controller.h providers/series_of_words_home_controller.cpp
  providers/series_article_pdf_export_controller.h providers/series_article_pdf_export_controller.cpp
  pages/series_of_words_home_page.h pages/series_of_words_home_page.cpp
  pages/series_article_pdf_export_page.h pages/series_article_pdf_export_page.cpp)
list(APPEND movra_series_of_words_presentation_qml
  widgets/qml/ExportTemplateOption.qml
  pages/qml/SeriesOfWordsHomeTopView.qml
  pages/qml/SeriesOfWordsHomeWordList.qml
  pages/qml/SeriesOfWordsHomePage.qml
  pages/qml/SeriesArticlePdfExportPage.qml)
list(APPEND movra_series_of_words_public_libs movra_features_wordbook_vocabulary_pdf_export)
list(APPEND movra_series_of_words_private_libs movra_shared_pdf movra_core_config movra_core_outside_address)
