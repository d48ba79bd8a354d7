/*
 * Puts both launches behind a check for the messaging app and builds the mini-program path from
 * the image code and the stored domain key. When the check fails the launch methods answer false
 * and go no further; exceptions from the service reach the awaiting caller. Each coroutine copies
 * the service pointer into its frame before it suspends, so it can finish after the launcher is
 * gone.
 */
#include "features/common/data/customer_service_launcher.h"

#include "core/user/user_storage.h"
#include "platform/http/query_encoding.h"

namespace movra::features::common {

namespace {

// Percent-encodes only what would end the value or change the query.
// Runs of such characters are encoded together, so surrogate pairs stay whole.
QString encodeUnsafe(const QString &value)
{
    // The percent sign is not in this set, which lets existing escapes through: "a%2Fb" stays as
    // it is, while "a&b" becomes "a%26b".
    auto unsafe = [](QChar c) {
        const char16_t u = c.unicode();
        return u <= 0x20 || u >= 0x7F || u == u'&' || u == u'#' || u == u'+';
    };
    QString out;
    qsizetype i = 0;
    while (i < value.size()) {
        qsizetype end = i;
        while (end < value.size() && unsafe(value[end]))
            ++end;
        // Either branch moves i forward, by a whole run or by one plain character, so the loop
        // ends.
        if (end > i) {
            out += QString::fromLatin1(platform::encodeQueryComponent(value.mid(i, end - i)));
            i = end;
        } else {
            out += value[i++];
        }
    }
    return out;
}

} // namespace

CustomerServiceLauncher::CustomerServiceLauncher(std::shared_ptr<shared::WeChatService> weChat)
    : weChat_(std::move(weChat))
{
}

QCoro::Task<bool> CustomerServiceLauncher::isWeChatInstalled()
{
    const std::shared_ptr<shared::WeChatService> weChat = weChat_;
    co_return co_await weChat->isWeChatInstalled();
}

QString CustomerServiceLauncher::kfMiniProgramPath(const QString &pagePath, const std::optional<QString> &kfImage,
                                                   const std::optional<QString> &domainKey, bool encodeKfImage)
{
    const QString image = kfImage.value_or(QString());
    const QString encodedImage =
        encodeKfImage ? QString::fromLatin1(platform::encodeQueryComponent(image)) : encodeUnsafe(image);
    // pagePath must have no query of its own, as the question mark is added here unconditionally.
    return pagePath + QStringLiteral("?kfImage=") + encodedImage + QStringLiteral("&domainId=")
           + QString::fromLatin1(platform::encodeQueryComponent(domainKey.value_or(QString())));
}

QCoro::Task<bool> CustomerServiceLauncher::launchKfMiniProgram(QString userName, std::optional<QString> kfImage,
                                                               QString pagePath, bool encodeKfImage)
{
    const std::shared_ptr<shared::WeChatService> weChat = weChat_;
    if (!co_await weChat->isWeChatInstalled())
        co_return false;
    // Read after the install check, so the path carries the domain id stored at launch time.
    const QString path = kfMiniProgramPath(pagePath, kfImage, core::UserStorage::domainIdOrNull(), encodeKfImage);
    co_return co_await weChat->launchMiniProgram(path, userName, shared::WeChatService::release);
}

QCoro::Task<bool> CustomerServiceLauncher::openCustomerServiceChat(QString url)
{
    const std::shared_ptr<shared::WeChatService> weChat = weChat_;
    if (!co_await weChat->isWeChatInstalled())
        co_return false;
    co_return co_await weChat->openCustomerServiceChat(url);
}

} // namespace movra::features::common
