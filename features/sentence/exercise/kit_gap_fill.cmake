# The exercise kit and the gap fill: the playback session, the round's
# session and clock, the bottom bar with its speed menu, the gap-fill
# controller, page object and views, the result page, and the speed list's
# arrow (assets/make_exercise_pictures.sh).
list(APPEND movra_sentence_exercise_sources
  practice_round_timer.h practice_round_timer.cpp
  sentence_exercise_session.h sentence_exercise_session.cpp
  sentence_exercise_playback_session.h sentence_exercise_playback_session.cpp
  gap_filling_controller.h gap_filling_controller.cpp
  gap_fill_page.h gap_fill_page.cpp
  exercise_success_page.h exercise_success_page.cpp)
list(APPEND movra_sentence_exercise_qml_files
  qml/BottomControlMetrics.qml qml/BottomControl.qml qml/SpeedMenu.qml
  qml/SentenceGapFillCard.qml qml/SentenceGapFillPage.qml
  qml/ExerciseSuccessStatCard.qml qml/ExerciseSuccessPage.qml)
set_source_files_properties(qml/BottomControlMetrics.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND movra_sentence_exercise_resources
  assets/image/sentence-reading/bottom-control/arrow.png)
