#pragma once

#include <QString>

namespace movra::router {
struct WebViewParams;
}

namespace movra::features::common {

// The agreement page ("/account/user-agreement?id=<id>"): the user agreement
// (id 1) or the privacy policy (id 2) of the maker's web host in the web
// page. Every id but 2 means the user agreement.
class AgreementPage
{
public:
    static constexpr int kUserAgreement = 1;
    static constexpr int kPrivacyPolicy = 2;
    static constexpr const char *kPath = "/account/user-agreement";

    AgreementPage() = delete;

    // "/account/user-agreement?id=<id>", the location to push.
    static QString location(int id);
    // The https address of the agreement on the maker's web host.
    static QString agreementUrl(int id);
    static QString title(int id);
    // What the page shows: title, address, no page-to-app callbacks.
    static router::WebViewParams params(int id);
};

} // namespace movra::features::common
