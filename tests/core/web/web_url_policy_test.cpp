/*
 * Runs one table of addresses through both checks of WebUrlPolicy, so a row states side by side
 * whether the web view and the external launcher accept an address.
 */
#include "core/web/web_url_policy.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

struct UrlCase
{
    const char *url;
    bool webView;
    bool launcher;
};

TEST(WebUrlPolicyTest, AllowsOnlyTheSchemesOfEachUse)
{
    // http and mailto pass for the launcher alone, qrc for the web view alone. Upper-case HTTPS
    // passes because QUrl lower-cases the scheme, while a mailto without a recipient and an https
    // address without a host fail both.
    const UrlCase cases[] = {
        {"https://www.example.com/h5/userAgreement.html", true, true},
        {"HTTPS://www.example.com/", true, true},
        {"http://www.example.com/", false, true},
        {"mailto:help@example.com", false, true},
        {"mailto:", false, false},
        {"qrc:/pages/help.html", true, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://example.com/x", false, false},
        {"movra://open", false, false},
        {"https:///nohost", false, false},
        {"", false, false},
    };
    for (const UrlCase &c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(WebUrlPolicy::allowsWebView(url), c.webView) << c.url;
        EXPECT_EQ(WebUrlPolicy::allowsLauncher(url), c.launcher) << c.url;
    }
}

} // namespace
} // namespace movra::core
