#pragma once

// Parameter records of the account, my, store, game and plan routes.

#include "router/route_params.h"

namespace movra::router {

using namespace route_params;

// id 2: the privacy policy; anything else the user agreement.
#define MOVRA_AGREEMENT_FIELDS(F) F(OptInt<1>, id)
struct AgreementParams
{
    MOVRA_ROUTE_PARAMS(AgreementParams, MOVRA_AGREEMENT_FIELDS);
    MOVRA_ROUTE_PAGE("/account/user-agreement")
    bool privacyPolicy() const { return id == 2; }
};

namespace route_params {
using WebViewCallbackCodec =
    IntChoice<WebViewCallbackMode, 1, WebViewCallbackMode::customerService, WebViewCallbackMode::disabled>;
} // namespace route_params

#define MOVRA_WEB_VIEW_FIELDS(F) F(Text<>, title) F(Text<>, webviewUrl) F(WebViewCallbackCodec, callback)
struct WebViewParams
{
    MOVRA_ROUTE_PARAMS(WebViewParams, MOVRA_WEB_VIEW_FIELDS);
    MOVRA_ROUTE_PAGE("/webview")
};

// from: true exactly when opened from the feedback list ("list").
#define MOVRA_FEEDBACK_SUBMIT_FIELDS(F) F(EqualsFlag<"list">, from)
struct FeedbackSubmitParams
{
    MOVRA_ROUTE_PARAMS(FeedbackSubmitParams, MOVRA_FEEDBACK_SUBMIT_FIELDS);
    MOVRA_ROUTE_PAGE("/my/feedback")
};

#define MOVRA_FEEDBACK_DETAIL_FIELDS(F) F(OptInt<0>, id)
struct FeedbackDetailParams
{
    MOVRA_ROUTE_PARAMS(FeedbackDetailParams, MOVRA_FEEDBACK_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/my/feedback/detail")
};

// bookId: the plan book in use (its autoId), none when absent or not a
// number; left out when none.
#define MOVRA_PLAN_BOOK_LIST_FIELDS(F) F(NullInt, bookId)
struct PlanBookListParams
{
    MOVRA_ROUTE_PARAMS(PlanBookListParams, MOVRA_PLAN_BOOK_LIST_FIELDS);
    MOVRA_ROUTE_PAGE("/plan/history")
};

} // namespace movra::router
