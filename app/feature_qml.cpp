/*
 * Gathers the QML registration of shared views and features into one function that walks a flat
 * list of calls. The engine goes to every call, the container only to those that take it. The
 * calls run one after another with no condition between them, so if one throws, those before it
 * stay done and those after it never run. A new entry needs two edits here: its header among the
 * includes and its call in the list.
 */
#include "app/feature_qml.h"

#include "features/common/common_qml.h"
#include "features/account/deletion/deletion_qml.h"
#include "features/account/login/login_qml.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"
#include "features/wordbook/book_contents/book_contents_qml.h"
#include "features/wordbook/select_history_textbook/select_history_textbook_qml.h"
#include "features/wordbook/select_textbook/select_textbook_qml.h"
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_qml.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_qml.h"
#include "features/wordbook/word_search/word_search_qml.h"
#include "features/wordbook/candy_rush/candy_rush_qml.h"
#include "features/wordbook/english_chinese_selection/english_chinese_selection_qml.h"
#include "features/wordbook/complete_exercise/complete_exercise_qml.h"
#include "features/plan/study_plan/study_plan_qml.h"
#include "features/wordbook/spell_exercise/spell_exercise_qml.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_qml.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_qml.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"
#include "features/plan/plan_book_list/plan_book_list_qml.h"
#include "features/reading/presentation/reading_qml.h"
#include "features/sentence/exercise/sentence_exercise_qml.h"
#include "features/sentence/presentation/sentence_qml.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"
#include "features/sentence/reading/presentation/reading_lesson_qml.h"
#include "features/store/presentation/store_qml.h"
#include "features/my/presentation/my_qml.h"
#include "features/spoken/presentation/spoken_qml.h"
#include "features/reading/presentation/study_calendar/study_calendar_qml.h"
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_qml.h"
#include "features/wordbook/plan_review/plan_review_qml.h"
#include "features/wordbook/planned_word_study/planned_word_study_qml.h"
#include "features/wordbook/review_method/review_method_qml.h"
#include "features/wordbook/review_result/review_result_qml.h"
#include "features/wordbook/fast_learning/fast_learning_qml.h"
#include "features/wordbook/unit_review/unit_review_qml.h"
#include "features/wordbook/deep_review/deep_review_qml.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"
#include "features/wordbook/unit_study/unit_study_qml.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_qml.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_qml.h"
#include "features/wordbook/learn_record/learn_record_qml.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_qml.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_qml.h"
#include "features/wordbook/walkman/walkman_qml.h"
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_qml.h"
#include "features/game/presentation/game_qml.h"
#include "shared/image_preview/image_preview_qml.h"
#include "shared/widgets/shared_widgets_qml.h"

namespace movra::app {

// Passes both references on and keeps nothing itself. No flag remembers that the list has run, so
// a second call goes through all of it again, and the caller decides how often that happens. The
// calls follow neither the alphabet nor the order of the includes; search for a feature by the
// name of its register function.
void registerFeatureQml(QQmlEngine &engine, platform::Container &container)
{
    // The names below start at features or shared because lookup from movra::app climbs to movra
    // and finds both there. This call gets the engine alone, so nothing from the container reaches
    // the common views through it.
    features::common::registerCommonQml(engine);
    features::account::registerLoginQml(engine, container);
    // The two shared calls sit outside the features namespace and also take only the engine. State
    // that their views need has to reach them by some way other than this argument list.
    shared::registerSharedWidgetsQml(engine);
    shared::registerImagePreviewQml(engine);
    features::account::registerSwitcherQml(engine, container);
    features::account::registerDeletionQml(engine, container);
    // Engine only, unlike the wordbook pages that follow. If the word kit comes to need the
    // container, its declaration has to change together with this line.
    features::wordbook::registerWordKitQml(engine);
    // The word kit, home, learning page, textbook selection and word search register from the
    // wordbook namespace itself, while the other wordbook entries each name a nested one. When
    // copying a neighbouring line for a new page, check the namespace as well as the function
    // name.
    features::wordbook::registerWordbookHomeQml(engine, container);
    features::wordbook::registerWordLearningPageQml(engine, container);
    features::wordbook::registerSelectTextbookQml(engine, container);
    // Separate from registerSelectTextbookQml despite the similar name: it has its own header and
    // its own nested namespace, so removing one of the two calls leaves the other in place.
    features::wordbook::select_history_textbook::registerSelectHistoryTextbookQml(engine, container);
    features::wordbook::textbook_recognition_result::registerTextbookRecognitionResultQml(engine, container);
    features::wordbook::photo_reading_library::registerPhotoReadingLibraryQml(engine, container);
    features::wordbook::registerWordSearchQml(engine, container);
    features::wordbook::book_contents::registerBookContentsQml(engine, container);
    features::wordbook::candy_rush::registerCandyRushQml(engine, container);
    features::wordbook::complete_exercise::registerCompleteExerciseQml(engine, container);
    features::wordbook::spell_exercise::registerSpellExerciseQml(engine, container);
    features::wordbook::english_chinese_selection::registerEnglishChineseSelectionQml(engine, container);
    features::wordbook::vocabulary_choice_practice::registerVocabularyChoicePracticeQml(engine, container);
    features::wordbook::word_pronunciation_assessment::registerWordPronunciationAssessmentQml(engine, container);
    features::wordbook::word_dictation::registerWordDictationQml(engine, container);
    // The plan namespace stands beside wordbook, not inside it, though its two calls are mixed in
    // with the wordbook ones: this one and registerStudyPlanQml further down.
    features::plan::plan_book_list::registerPlanBookListQml(engine, container);
    // The one call among the wordbook and plan pages around it that leaves out the container; the
    // page gets nothing from it by way of this line.
    features::wordbook::review_method::registerReviewMethodQml(engine);
    features::wordbook::review_result::registerReviewResultQml(engine, container);
    features::wordbook::fast_learning::registerFastLearningQml(engine, container);
    features::wordbook::unit_review::registerUnitReviewQml(engine, container);
    features::wordbook::deep_review::registerDeepReviewQml(engine, container);
    features::plan::study_plan::registerStudyPlanQml(engine, container);
    // Plan review and planned word study belong to the wordbook namespace in spite of their names,
    // and their headers lie under features/wordbook, not features/plan.
    features::wordbook::plan_review::registerPlanReviewQml(engine, container);
    features::wordbook::planned_word_study::registerPlannedWordStudyQml(engine, container);
    features::wordbook::word_elaboration::registerWordElaborationQml(engine, container);
    features::wordbook::unit_study::registerUnitStudyQml(engine, container);
    features::wordbook::phonics_linkage::registerPhonicsLinkageQml(engine, container);
    features::wordbook::frequency_heatmap::registerFrequencyHeatmapQml(engine, container);
    features::wordbook::learn_record::registerLearnRecordQml(engine, container);
    // The list and detail pages share the my_book namespace but come from two headers and register
    // separately, so both calls are needed to have both pages.
    features::wordbook::my_book::registerCustomWordbookListQml(engine, container);
    features::wordbook::my_book::registerCustomWordbookDetailQml(engine, container);
    features::wordbook::exercise_content_picker::registerExerciseContentPickerQml(engine, container);
    features::wordbook::vocabulary_pdf_export::registerVocabularyPdfExportQml(engine, container);
    features::wordbook::walkman::registerWalkmanQml(engine, container);
    features::wordbook::series_of_words::registerSeriesOfWordsQml(engine, container);
    features::game::registerGameQml(engine, container);
    features::reading::registerReadingQml(engine, container);
    features::sentence::registerSentenceQml(engine, container);
    features::sentence::exercise::registerSentenceExerciseQml(engine, container);
    // The namespace does not follow the directory here: the header lies under sentence/reading,
    // but the function is in sentence::ai_speaking_detail, beside sentence::reading.
    features::sentence::ai_speaking_detail::registerAiSpeakingDetailQml(engine, container);
    // Two namespaces are called reading: sentence::reading for this lesson, and features::reading
    // for registerReadingQml above and the two calls below. The full qualification keeps them
    // apart.
    features::sentence::reading::registerReadingLessonQml(engine, container);
    features::reading::study_calendar::registerStudyCalendarQml(engine, container);
    features::reading::vocabulary_progress_list::registerVocabularyProgressListQml(engine, container);
    features::store::registerStoreQml(engine, container);
    features::my::registerMyQml(engine, container);
    features::spoken::registerSpokenQml(engine, container);
}

} // namespace movra::app
