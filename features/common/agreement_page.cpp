/*
 * Maps an agreement id to its route, web address and title, and bundles the last two into the
 * parameters of the web page.
 */
#include "features/common/agreement_page.h"

#include "core/web/web_hosts.h"
#include "router/my_params.h"

namespace movra::features::common {

QString AgreementPage::location(int id)
{
    return QString::fromLatin1(kPath) + QStringLiteral("?id=") + QString::number(id);
}

QString AgreementPage::agreementUrl(int id)
{
    // Must choose by the same test as title(), or the heading and the document shown would
    // disagree.
    const QString path = id == kPrivacyPolicy ? QStringLiteral("/h5/privacyAgreement.html")
                                              : QStringLiteral("/h5/userAgreement.html");
    return core::WebHosts::maker() + path;
}

QString AgreementPage::title(int id)
{
    return id == kPrivacyPolicy ? QStringLiteral("隐私政策") : QStringLiteral("用户服务协议");
}

router::WebViewParams AgreementPage::params(int id)
{
    return {.title = title(id), .webviewUrl = agreementUrl(id), .callback = router::WebViewCallbackMode::disabled};
}

} // namespace movra::features::common
