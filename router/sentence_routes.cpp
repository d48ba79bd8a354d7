/*
 * Builds the route lists for the sentence, reading and spoken pages. An entry made with
 * paramsRoute ties a path and a title to the record type that holds the page's parameters;
 * plainRoute makes an entry without a record. The paths of the former come from the record's own
 * path(), so the table and a location built from the record use the same string.
 */
#include "router/platform_page.h"
#include "router/route_tables.h"
#include "router/sentence_params.h"

namespace movra::router {

// The course centre is the one entry here without a record, so its path is spelled out and has to
// match the string that callers navigate to.
RouteList buildSentenceRoutes()
{
    return {
        paramsRoute<AiSpeakingDetailParams>(AiSpeakingDetailParams::path(), QStringLiteral("情景对话")),
        plainRoute(QStringLiteral("/sentence/outside-reading-course"), QStringLiteral("课程中心")),
        paramsRoute<LectureTextDetailsParams>(LectureTextDetailsParams::path(), QStringLiteral("课文详情")),
        paramsRoute<LectureTextFollowDetailsParams>(LectureTextFollowDetailsParams::path(), QStringLiteral("课文跟读")),
        paramsRoute<DictationPenPaperShortParams>(DictationPenPaperShortParams::path(), QStringLiteral("纸笔听写")),
        paramsRoute<GapFillingDictionShortParams>(GapFillingDictionShortParams::path(), QStringLiteral("挖空填词")),
        paramsRoute<ReciteTextParams>(ReciteTextParams::path(), QStringLiteral("背诵课文")),
        paramsRoute<OnlineDictationParams>(OnlineDictationParams::path(), QStringLiteral("在线听写")),
        paramsRoute<ExerciseSuccessParams>(ExerciseSuccessParams::path(), QStringLiteral("练习结果")),
        paramsRoute<ReadingLessonParams>(ReadingLessonParams::path(), QStringLiteral("课外阅读")),
    };
}

// The search page has no record either; it hands plainRoute a third argument that pairs the key
// search with true.
RouteList buildReadingRoutes()
{
    return {
        paramsRoute<GrammarAnalyseDetailParams>(GrammarAnalyseDetailParams::path(), QStringLiteral("语法解析")),
        paramsRoute<SelectCourseParams>(SelectCourseParams::path(), QStringLiteral("选择课程")),
        plainRoute(QStringLiteral("/reading/search-course"), QStringLiteral("搜索课程"),
                   {{QStringLiteral("search"), true}}),
        paramsRoute<CourseDetailParams>(CourseDetailParams::path(), QStringLiteral("课程详情")),
    };
}

RouteList buildSpokenRoutes()
{
    return {
        paramsRoute<AiCompanionStudyParams>(AiCompanionStudyParams::path(), QStringLiteral("AI 伴学")),
        paramsRoute<AiChatParams>(AiChatParams::path(), QStringLiteral("AI 对话")),
        paramsRoute<AiDialogueParams>(AiDialogueParams::path(), QStringLiteral("AI 情景对话")),
        paramsRoute<AiCompanionSentenceParams>(AiCompanionSentenceParams::path(), QStringLiteral("AI 伴学句子")),
    };
}

} // namespace movra::router
