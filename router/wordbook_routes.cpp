/*
 * Builds the route table for the wordbook pages, pairing a path and a title with a way of getting
 * the page's parameters. Plain routes read nothing from the router state here, and at most carry a
 * fixed value set while the table is built. The other routes name a parameter type. Two of them go
 * through catchingRoute, which parses the state when the route is opened and turns a format error
 * into a page of its own. The file keeps no state, so a call to buildWordbookRoutes makes a new
 * list.
 */
#include "router/platform_page.h"
#include "router/route_tables.h"
#include "router/wordbook_params.h"

namespace movra::router {

namespace {

using platform::RouterState;

// The two routes that show the invalid-route page for a format error of
// their parameters (and only for that).
template<typename Read>
platform::RouteDefinition catchingRoute(const QString &path, const QString &title, Read read)
{
    // The handler runs when the route is opened, after this call has returned, so it holds copies
    // of the title and the reader. The title arrives as a reference to a temporary of the table
    // below; capturing it by reference would leave it dangling.
    return platformRoute(path, [title, read](const RouterState &state) {
        try {
            // Reading, conversion to a map and building the page all happen inside the try, so a
            // RouteFormatError from any of the three is caught. Other exception types pass through
            // to the caller.
            return featurePage(title, state, read(state).toVariantMap());
        } catch (const RouteFormatError &error) {
            return invalidRoutePage(error);
        }
    });
}

// Gives both saved word lists one route shape. The kind is fixed by the path when the table is
// built and is not read from the router state.
platform::RouteDefinition savedWordbookRoute(const QString &path, SavedWordbookDetailKind kind)
{
    // Only collect is tested, so any other kind gets the second title; a new enumerator needs its
    // own case here.
    const QString title = kind == SavedWordbookDetailKind::collect ? QStringLiteral("收藏单词")
                                                                   : QStringLiteral("错词本");
    // A scoped enum does not turn into an int by itself, hence the cast. The page receives the
    // enumerator's number under "kind", so renumbering the enum changes what its reader sees.
    return plainRoute(path, title, {{QStringLiteral("kind"), static_cast<int>(kind)}});
}

} // namespace

// A parameter type does not identify a route: PlanBookParams serves both plan paths and
// SeriesListParams both the home and the list path, told apart here by path and title.
RouteList buildWordbookRoutes()
{
    // fromLatin1 maps one byte to one character, so the paths passed here must stay within
    // Latin-1. The Chinese titles use QStringLiteral instead.
    const auto word = [](const char *path) { return QString::fromLatin1(path); };
    // Where a path comes from a static function of the parameter type, as for deep review or the
    // plans, a change is made in that type and this table follows it.
    return {
        paramsRoute<SelectTextbookParams>(word("/wordbook/select-book"), QStringLiteral("选择教材")),
        plainRoute(word("/wordbook/select-history-textbook"), QStringLiteral("历史教材")),
        paramsRoute<ExerciseContentPickerParams>(word("/wordbook/select-unit"), QStringLiteral("选择练习内容")),
        plainRoute(word("/wordbook/select-unit-add-words"), QStringLiteral("导入听写单词")),
        plainRoute(word("/wordbook/my-book-list"), QStringLiteral("我的词书")),
        savedWordbookRoute(word("/wordbook/collect-book-detail"), SavedWordbookDetailKind::collect),
        savedWordbookRoute(word("/wordbook/wrong-book-detail"), SavedWordbookDetailKind::wrong),
        paramsRoute<CustomWordbookDetailParams>(word("/wordbook/my-book-detail"), QStringLiteral("词书详情")),
        paramsRoute<AddWordsParams>(word("/wordbook/add-words"), QStringLiteral("添加单词")),
        paramsRoute<VocabularyChoicePracticeParams>(word("/wordbook/select-exercise"), QStringLiteral("专项练习")),
        paramsRoute<WalkmanParams>(word("/wordbook/walkman"), QStringLiteral("随身听")),
        paramsRoute<VocabularyPdfExportRouteParams>(word("/wordbook/export-pdf"), QStringLiteral("导出词表")),
        paramsRoute<CandyRushParams>(word("/wordbook/candy-rush"), QStringLiteral("消消乐")),
        paramsRoute<WordPronunciationAssessmentParams>(word("/wordbook/reading-test"), QStringLiteral("单词测读")),
        plainRoute(word("/wordbook/search"), QStringLiteral("搜索")),
        paramsRoute<FrequencyHeatmapParams>(word("/wordbook/frequency-heatmap"), QStringLiteral("考频热度")),
        paramsRoute<LearnRecordParams>(word("/wordbook/learning-record"), QStringLiteral("学习记录")),
        paramsRoute<BookContentsRouteParams>(word("/wordbook/lecture-text"), QStringLiteral("听课文")),
        paramsRoute<SentenceContentEditorParams>(word("/wordbook/lecture-editorial"), QStringLiteral("编辑句子")),
        paramsRoute<UnitListEditParams>(word("/wordbook/unit-list-edit"), QStringLiteral("编辑单元")),
        paramsRoute<UnitWordEditListParams>(word("/wordbook/unit-word-edit-list"), QStringLiteral("编辑单词")),
        paramsRoute<TextbookRecognitionResultParams>(word("/wordbook/take-pictures"), QStringLiteral("识别结果")),
        plainRoute(word("/wordbook/select-result"), QStringLiteral("听写批改结果")),
        paramsRoute<AddSentenceParams>(word("/wordbook/add-sentence"), QStringLiteral("添加句子")),
        paramsRoute<PhotoReadingLibraryParams>(word("/wordbook/learn-sentences"), QStringLiteral("拍照阅读")),
        paramsRoute<FastLearningParams>(word("/wordbook/fast-learning"), QStringLiteral("快速学词")),
        paramsRoute<CompleteExerciseParams>(word("/wordbook/complete-exercise"), QStringLiteral("练习完成")),
        paramsRoute<SpellExerciseParams>(word("/wordbook/spell-exercise"), QStringLiteral("拼写练习")),
        paramsRoute<WordDictationParams>(word("/wordbook/dictation"), QStringLiteral("单词听写")),
        paramsRoute<EnglishChineseSelectionParams>(word("/wordbook/english-chinese-selection"),
                                                   QStringLiteral("英汉选择")),
        paramsRoute<UnitStudyParams>(word("/wordbook/unit-study"), QStringLiteral("单元学习")),
        paramsRoute<UnitReviewParams>(word("/wordbook/unit-review"), QStringLiteral("单元复习")),
        paramsRoute<PlanBookParams>(PlanBookParams::workPlanPath(), QStringLiteral("计划学习")),
        paramsRoute<PlanBookParams>(PlanBookParams::planReviewPath(), QStringLiteral("计划复习")),
        plainRoute(word("/wordbook/aibhs-show"), QStringLiteral("复习方法")),
        catchingRoute(DeepReviewParams::path(), QStringLiteral("深度复习"),
                      [](const RouterState &state) { return DeepReviewParams::fromQuery(state.queryParameters); }),
        paramsRoute<ReviewResultParams>(word("/wordbook/review-result"), QStringLiteral("复习结果")),
        paramsRoute<PhonicsLinkageArgs>(word("/wordbook/phonics-linkage"), QStringLiteral("自然拼读")),
        catchingRoute(WordLearningParams::path(), QStringLiteral("单词学习"),
                      [](const RouterState &state) {
                          // Unlike deep review, word learning is read from the query and from the
                          // state's extra value together.
                          return WordLearningParams::fromQuery(state.queryParameters, state.extra);
                      }),
        paramsRoute<WordElaborationParams>(word("/wordbook/elaboration"), QStringLiteral("单词详解")),
        paramsRoute<WordExamDetailsParams>(word("/wordbook/elaboration-details"), QStringLiteral("考题详情")),
        paramsRoute<SeriesListParams>(SeriesListParams::homePath(), QStringLiteral("串词成文")),
        paramsRoute<SeriesDetailParams>(word("/wordbook/series-detail"), QStringLiteral("文章详情")),
        paramsRoute<SeriesListParams>(SeriesListParams::listPath(), QStringLiteral("文章列表")),
        paramsRoute<SeriesWordSelectionParams>(word("/wordbook/series-create"), QStringLiteral("选词成文")),
        paramsRoute<SeriesArticlePdfExportParams>(word("/wordbook/export-serie-pdf"), QStringLiteral("导出文章")),
    };
}

} // namespace movra::router
