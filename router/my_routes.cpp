/*
 * Builds the route lists for the account, game, store, plan and my pages, pairing a path with a
 * page title in each entry. A plain route hands its page no query values. A params route parses
 * the query into its record when the page is built and passes the result on as a variant map. Its
 * path comes from the record, so the route and the record's push() use the same text.
 */
#include "router/my_params.h"
#include "router/platform_page.h"
#include "router/route_tables.h"
#include "router/sentence_params.h"

namespace movra::router {

RouteList buildAccountRoutes()
{
    // Both agreements share one route and one title: id=2 makes privacyPolicy() true, while a
    // missing id reads as 1 and leaves it false.
    return {
        plainRoute(QStringLiteral("/login"), QStringLiteral("登录")),
        paramsRoute<AgreementParams>(AgreementParams::path(), QStringLiteral("用户协议")),
        plainRoute(QStringLiteral("/account/logout"), QStringLiteral("注销账号")),
        paramsRoute<WebViewParams>(WebViewParams::path(), QStringLiteral("网页")),
    };
}

RouteList buildGameRoutes()
{
    return {
        plainRoute(QStringLiteral("/game"), QStringLiteral("单词 PK")),
        plainRoute(QStringLiteral("/game/candy"), QStringLiteral("单词消消乐 PK")),
        plainRoute(QStringLiteral("/game/ear"), QStringLiteral("听音辨义 PK")),
        plainRoute(QStringLiteral("/game/quick"), QStringLiteral("组队 PK")),
        plainRoute(QStringLiteral("/game/ranking"), QStringLiteral("排行榜")),
        plainRoute(QStringLiteral("/game/my-prop"), QStringLiteral("我的道具")),
    };
}

RouteList buildStoreRoutes()
{
    return {
        plainRoute(QStringLiteral("/store/sign-in"), QStringLiteral("成长中心")),
        plainRoute(QStringLiteral("/store/gold-coin-mall"), QStringLiteral("金币商城")),
        plainRoute(QStringLiteral("/store/gold-coins-details"), QStringLiteral("金币明细")),
        plainRoute(QStringLiteral("/store/dress-kind"), QStringLiteral("装扮")),
    };
}

RouteList buildPlanRoutes()
{
    // A bookId that is not a number opens the page with none instead of raising an error:
    // bookId=12 gives 12, bookId=abc gives none.
    return {
        plainRoute(QStringLiteral("/plan"), QStringLiteral("学习计划")),
        paramsRoute<PlanBookListParams>(PlanBookListParams::path(), QStringLiteral("计划词书")),
    };
}

RouteList buildMyRoutes()
{
    // A detail id that is absent reads as 0, so the detail page also opens without one.
    return {
        plainRoute(QStringLiteral("/my/setting"), QStringLiteral("设置")),
        paramsRoute<FeedbackSubmitParams>(FeedbackSubmitParams::path(), QStringLiteral("意见反馈")),
        plainRoute(QStringLiteral("/my/feedback/list"), QStringLiteral("反馈记录")),
        paramsRoute<FeedbackDetailParams>(FeedbackDetailParams::path(), QStringLiteral("反馈详情")),
        plainRoute(QStringLiteral("/my/change-account"), QStringLiteral("切换账号")),
        paramsRoute<StudyCalendarParams>(StudyCalendarParams::path(), QStringLiteral("学习日历")),
        paramsRoute<VocabularyProgressListParams>(VocabularyProgressListParams::path(), QStringLiteral("词汇进度")),
    };
}

} // namespace movra::router
