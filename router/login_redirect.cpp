/*
 * Decides when a logged-out user is sent to the login page. loginRedirect tests a route's matched
 * location against a fixed set of paths and, on a hit, builds a login address that carries the
 * requested one. loginChangeNeedsRefresh tells the caller which login changes call for running
 * that test again.
 */
#include "router/login_redirect.h"

namespace movra::router {

const QSet<QString> &loginRequiredPaths()
{
    // Nothing is inherited from a parent path: "/game" does not cover "/game/candy", so each
    // protected page needs its own entry. Each must equal the matched location exactly, without a
    // query.
    static const QSet<QString> paths{
        // wordbook
        QStringLiteral("/wordbook/search"), QStringLiteral("/wordbook/frequency-heatmap"),
        QStringLiteral("/wordbook/learning-record"), QStringLiteral("/wordbook/my-book-list"),
        QStringLiteral("/wordbook/collect-book-detail"), QStringLiteral("/wordbook/wrong-book-detail"),
        QStringLiteral("/wordbook/my-book-detail"), QStringLiteral("/wordbook/add-words"),
        QStringLiteral("/wordbook/unit-study"), QStringLiteral("/wordbook/unit-review"),
        QStringLiteral("/wordbook/aibhs-show"), QStringLiteral("/wordbook/new-review"),
        QStringLiteral("/wordbook/fast-learning"), QStringLiteral("/wordbook/complete-exercise"),
        QStringLiteral("/wordbook/detail"), QStringLiteral("/wordbook/work-plan"),
        QStringLiteral("/wordbook/plan-review"), QStringLiteral("/wordbook/phonics-linkage"),
        QStringLiteral("/wordbook/series-index"), QStringLiteral("/wordbook/series-detail"),
        QStringLiteral("/wordbook/series-list"), QStringLiteral("/wordbook/series-create"),
        QStringLiteral("/wordbook/export-serie-pdf"), QStringLiteral("/wordbook/walkman"),
        QStringLiteral("/wordbook/add-sentence"), QStringLiteral("/wordbook/lecture-editorial"),
        QStringLiteral("/wordbook/unit-word-edit-list"), QStringLiteral("/wordbook/unit-list-edit"),
        // game
        QStringLiteral("/game"), QStringLiteral("/game/candy"), QStringLiteral("/game/ear"),
        QStringLiteral("/game/quick"), QStringLiteral("/game/ranking"), QStringLiteral("/game/my-prop"),
        // store
        QStringLiteral("/store/sign-in"), QStringLiteral("/store/gold-coin-mall"),
        QStringLiteral("/store/gold-coins-details"), QStringLiteral("/store/dress-kind"),
        // plan
        QStringLiteral("/plan"), QStringLiteral("/plan/history"),
        // reading
        QStringLiteral("/reading/calendar"), QStringLiteral("/reading/select-course"), QStringLiteral("/reading/search-course"),
        QStringLiteral("/reading/list"),
        // sentence
        QStringLiteral("/sentence/ai-speaking-detail"),
        // my
        QStringLiteral("/my/feedback"), QStringLiteral("/my/feedback/list"), QStringLiteral("/my/feedback/detail")};
    return paths;
}

std::optional<QString> loginRedirect(bool loggedIn, const platform::RouterState &state)
{
    // No value means the navigation goes on unchanged. "/login" is not in the set, so the
    // redirect's own target passes this test and cannot loop.
    if (loggedIn || !loginRequiredPaths().contains(state.matchedLocation))
        return std::nullopt;
    // "/plan/history?day=3" becomes "/login?from=%2Fplan%2Fhistory%3Fday%3D3". Without the
    // encoding, an "&" in the requested query would split it into separate parameters of the login
    // page.
    return QStringLiteral("/login?from=") + platform::encodeUriComponent(state.uri);
}

bool loginChangeNeedsRefresh(bool wasLoggedIn, bool isLoggedIn)
{
    // Only true to false counts; a change that leaves the flag as it was, such as true to true,
    // gives false.
    return wasLoggedIn && !isLoggedIn;
}

} // namespace movra::router
