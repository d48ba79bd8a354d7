# The photo check's result page of "/wordbook/select-result": the hand-over
# reader, the controller with the collect toggle, the page object with its
# rows and the views (pictures by assets/make_check_result_pictures.sh).
list(APPEND movra_word_dictation_sources
  data/dictation_check_result.h data/dictation_check_result.cpp
  presentation/providers/dictation_check_result_controller.h
  presentation/providers/dictation_check_result_controller.cpp
  presentation/pages/dictation_check_result_rows_model.h presentation/pages/dictation_check_result_rows_model.cpp
  presentation/pages/dictation_check_result_page.h presentation/pages/dictation_check_result_page.cpp)
list(APPEND movra_word_dictation_qml
  presentation/widgets/qml/DictationCheckResultTop.qml
  presentation/widgets/qml/DictationResultPicture.qml
  presentation/widgets/qml/DictationWordResultItem.qml
  presentation/widgets/qml/DictationCheckResultBottomBar.qml
  presentation/pages/qml/DictationCheckResultPage.qml)
list(APPEND movra_word_dictation_pictures
  image/word-book/index/bk-top.png
  image/word-book/index/tag.png
  image/word-book/index/right.png
  image/word-book/index/wrong.png)
