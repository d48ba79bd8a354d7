/*
 * Turns taps on the my tab into pages, popups and toasts. onMenuTap() checks the login, then sends
 * a menu entry to its handler by name or type, while the other entry points are called directly.
 * Handlers that wait hold the view by shared pointer and ask isShown() before using it for a late
 * result. Work on the device itself, such as clearing caches or opening a browser, goes through
 * MyTabSystem. openingFeedback_ is the state kept between taps, and it holds off a second feedback
 * page.
 */
#include "features/my/presentation/my_tab_service.h"

#include "features/my/data/stores/feedback_list_prefetch.h"
#include "features/my/presentation/my_tab_actions.h"

#include "features/common/data/customer_service_launcher.h"

#include "router/sentence_params.h"
#include "vanto_handwriting_keyboard/src/recognition/ml_kit_handwriting_recognition.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include "core/logger/app_log.h"
#include "core/outside_address/outside_address_rule.h"
#include "core/toast/app_toast.h"
#include "core/user/user_storage.h"
#include "core/web/external_url_launcher.h"
#include "platform/async/clock.h"

#include <utility>
#include <vector>

namespace movra::features::my {

namespace {

const QString kMyTabTutorFailed = QStringLiteral("获取助教信息失败，请稍后重试");
const QString kMyTabInvalidAddress = QStringLiteral("链接地址无效");

// application/x-www-form-urlencoded: blanks as "+".
QByteArray menuQueryEncoded(const QString &text)
{
    // A real plus becomes %2B before blanks turn into "+", so the two stay apart: "a b+c" gives
    // "a+b%2Bc". "*" is left as it is.
    return QUrl::toPercentEncoding(text, "*").replace("%20", "+");
}

QString menuQueryDecoded(QString text)
{
    // The plus signs must be replaced before the percent decoding, or a %2B would end up as a
    // blank: "a+b%2Bc" gives "a b+c".
    return QUrl::fromPercentEncoding(text.replace(u'+', u' ').toUtf8());
}

// Sets `key` where it stands, or after the others.
void setMenuQueryParameter(std::vector<std::pair<QString, QString>> &items, const QString &key, const QString &value)
{
    // Keeps keys unique: a repeated key holds its first place and takes its last value, so
    // a=1&b=2&a=3 becomes a=3&b=2.
    for (auto &item : items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    items.emplace_back(key, value);
}

} // namespace

MyTabView::~MyTabView() = default;
MyTabSystem::~MyTabSystem() = default;

QCoro::Task<bool> MyTabSystem::openExternalUrl(QString address)
{
    return core::ExternalUrlLauncher::open(std::move(address));
}

QCoro::Task<void> MyTabSystem::clearImageCache()
{
    return vanto_image::VantoImageCache::clear();
}

QCoro::Task<bool> MyTabSystem::deleteHandwritingModel()
{
    return handwriting::MlKitHandwritingRecognition::deleteDownloadedModel();
}

void MyTabSystem::toast(const QString &message)
{
    core::AppToast::show(message);
}

const platform::Provider<std::shared_ptr<MyTabService>> myTabServiceProvider{
    [](platform::Ref &) { return std::make_shared<MyTabService>(); }, {.name = "myTabServiceProvider"}};

MyTabService::MyTabService(std::shared_ptr<MyTabSystem> system) : system_(std::move(system)) {}

// Recognised by the wording of the menu name, as no type stands for feedback; an entry without a
// name does not match.
bool MyTabService::isFeedbackMenu(const UserCenterMenuBean &entry)
{
    return entry.menuName && entry.menuName->contains(QStringLiteral("意见反馈"));
}

// On false the login page is already opening and the caller must stop. The tapped action is not
// resumed after the login.
bool MyTabService::ensureLoggedIn(MyTabView &view, bool signedIn)
{
    if (!signedIn)
        view.open(QStringLiteral("/login"));
    return signedIn;
}

// Carries out one menu entry. The name is tested before the type, so an entry of type 4 named as
// feedback opens the feedback page and not its address.
QCoro::Task<void> MyTabService::onMenuTap(std::shared_ptr<MyTabView> view, bool signedIn, UserCenterMenuBean entry)
{
    const std::optional<qint64> type = entry.menuType;
    // Type 3 passes without a login because it ends in a plain toast.
    if (entry.needLogin == 1 && type != 3 && !ensureLoggedIn(*view, signedIn))
        co_return;
    if (isFeedbackMenu(entry)) {
        co_await openFeedback(std::move(view));
        co_return;
    }
    // A missing type becomes -1, which no case takes, so it is logged with the unknown ones.
    switch (type.value_or(-1)) {
    case 2:
        co_await openCustomerService(std::move(view), std::move(entry));
        break;
    case 3:
        view->toast(QStringLiteral("暂不支持在桌面端评分"));
        break;
    // These types open the same kind of page and differ only in the query that menuWebviewUrl()
    // builds.
    case 4:
    case 5:
    case 7:
        co_await openMenuWebview(std::move(view), std::move(entry));
        break;
    case 6:
        co_await addTeacher(std::move(view));
        break;
    default:
        core::AppLog::debug(QStringLiteral("[我的菜单] 未处理的 menuType: ")
                            + (type ? QString::number(*type) : QStringLiteral("null")) + QStringLiteral(" menuName: ")
                            + entry.menuName.value_or(QStringLiteral("null")));
    }
}

// Adds the app's parameters to a menu address, or gives none if it is not an accepted http or
// https address. Own values replace those of the same name in place. For type 4, domain 9 and time
// 1000, the query date=5&x=1 becomes date=1000&x=1&domainId=9&appCallback=1.
std::optional<QUrl> MyTabService::menuWebviewUrl(const QString &menuUrl, qint64 menuType, const QString &domainId,
                                                 qint64 nowMs, bool allowLoopbackHttp)
{
    // Strict parsing rejects a malformed address instead of repairing it into a different one.
    QUrl url(menuUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    // The domain id goes only to a server address this build accepts.
    if (!core::isAllowedServerAddress(url, allowLoopbackHttp))
        return std::nullopt;
    std::vector<std::pair<QString, QString>> items;
    // Split while still encoded, so that an escaped "&" or "=" inside a value does not cut it.
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" separates: a=b=c gives key a with value b=c. A key without "=" gets
        // an empty value and is written back as "key=".
        const qsizetype equals = pair.indexOf(u'=');
        setMenuQueryParameter(items, menuQueryDecoded(pair.left(equals < 0 ? pair.size() : equals)),
                     equals < 0 ? QString() : menuQueryDecoded(pair.mid(equals + 1)));
    }
    setMenuQueryParameter(items, QStringLiteral("domainId"), domainId);
    const QString now = QString::number(nowMs);
    if (menuType == 4) {
        setMenuQueryParameter(items, QStringLiteral("appCallback"), QStringLiteral("1"));
        setMenuQueryParameter(items, QStringLiteral("date"), now);
    } else if (menuType == 5 || menuType == 7) {
        setMenuQueryParameter(items, QStringLiteral("time"), now);
    }
    QByteArray query;
    for (const auto &[key, value] : items) {
        if (!query.isEmpty())
            query.append('&');
        query.append(menuQueryEncoded(key)).append('=').append(menuQueryEncoded(value));
    }
    // The bytes are percent-encoded ASCII by now, so reading them as Latin-1 changes nothing.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QCoro::Task<void> MyTabService::openMenuWebview(std::shared_ptr<MyTabView> view, UserCenterMenuBean entry)
{
    const QString address = entry.menuUrl.value_or(QString()).trimmed();
    if (address.isEmpty()) {
        view->toast(QStringLiteral("链接地址为空"));
        co_return;
    }
    // A missing type counts as 0, which adds the domain id but no time parameter.
    const std::optional<QUrl> url =
        menuWebviewUrl(address, entry.menuType.value_or(0), core::UserStorage::storedDomainId(),
                       platform::Clock::instance().epochMs(), core::buildAllowsLoopbackHttp());
    if (!url) {
        view->toast(kMyTabInvalidAddress);
        co_return;
    }
    router::WebViewParams params;
    params.title = entry.menuName.value_or(QString());
    // Fully encoded, because a decoded "&" within a value would read as a separator when the page
    // parses the address.
    params.webviewUrl = url->toString(QUrl::FullyEncoded);
    params.callback = router::WebViewCallbackMode::customerService;
    co_await view->openWebView(std::move(params));
}

// Tries three ways in turn: the chat itself, a popup with the entry's QR code, and a popup that
// only explains the failure.
QCoro::Task<void> MyTabService::openCustomerService(std::shared_ptr<MyTabView> view, UserCenterMenuBean entry)
{
    const auto launcher = view->container().read(common::customerServiceLauncherProvider);
    bool opened = false;
    try {
        auto opening = launcher->openCustomerServiceChat(entry.menuUrl.value_or(QString()));
        opened = co_await std::move(opening);
    } catch (...) {
        // A throw leaves `opened` false and so leads to the same popup as a plain refusal.
        core::AppLog::error(QStringLiteral("[联系客服] 跳转异常"), std::current_exception());
    }
    if (opened || !view->isShown())
        co_return;
    shared::ContactServicePopup::Options options;
    const QString qr = entry.noWxKfQrcode.value_or(QString());
    // With a code to show, the reason for the failure does not matter, so WeChat is not asked for.
    if (!qr.isEmpty()) {
        options.qrUrl = qr;
        co_await view->showContactService(std::move(options));
        co_return;
    }
    bool installed = false;
    try {
        auto asking = launcher->isWeChatInstalled();
        installed = co_await std::move(asking);
    } catch (...) {
        // Counts as not installed.
    }
    // Asked again, as the installation query was another wait.
    if (!view->isShown())
        co_return;
    options.emptyQrMessage = installed ? QStringLiteral("打开客服失败，请稍后重试") : QStringLiteral("客户端未安装微信");
    co_await view->showContactService(std::move(options));
}

// Opens the way to a tutor that the card names: type 1 launches a mini program, with the QR popup
// as the fallback, and other types open the card's web address. Missing data and an unusable
// address end in the same toast.
QCoro::Task<void> MyTabService::addTeacher(std::shared_ptr<MyTabView> view)
{
    const auto actions = view->container().read(myTabActionsProvider);
    const auto launcher = view->container().read(common::customerServiceLauncherProvider);
    auto fetching = actions->fetchAddTeacherData(!view->isPhoneLayout());
    const std::optional<AddTeacherData> data = co_await std::move(fetching);
    if (!view->isShown())
        co_return;
    if (!data) {
        view->toast(kMyTabTutorFailed);
        co_return;
    }
    // Refers into `data`, which stays in this coroutine's frame through the waits below.
    const common::GradeVtCodeBean &card = data->vtBean;
    if (card.vtAddType == 1) {
        if (!data->minApp) {
            view->toast(kMyTabTutorFailed);
            co_return;
        }
        bool launched = false;
        try {
            auto launching = launcher->launchKfMiniProgram(data->minApp->appId.value_or(QString()),
                                                           card.kfSimpleCode.value_or(QString()),
                                                           data->minApp->pagePath.value_or(QString()), true);
            launched = co_await std::move(launching);
        } catch (...) {
            core::AppLog::error(QStringLiteral("[添加助教] 小程序跳转异常"), std::current_exception());
        }
        // After a failed launch the popup offers the same kfSimpleCode that was passed to the
        // launcher.
        if (launched || !view->isShown())
            co_return;
        shared::ContactServicePopup::Options options;
        options.qrUrl = card.kfSimpleCode.value_or(QString());
        co_await view->showContactService(std::move(options));
        co_return;
    }
    // An address the launcher would refuse with a throw ends in the toast.
    const QUrl address(card.customerUrl.value_or(QString()).trimmed(), QUrl::StrictMode);
    if (!address.isValid() || !core::isAllowedServerAddress(address, core::buildAllowsLoopbackHttp())) {
        view->toast(kMyTabTutorFailed);
        co_return;
    }
    router::WebViewParams params;
    params.title = QStringLiteral("添加助教老师");
    params.webviewUrl = address.toString(QUrl::FullyEncoded);
    params.callback = router::WebViewCallbackMode::disabled;
    bool failed = false;
    try {
        auto opening = view->openWebView(std::move(params));
        co_await std::move(opening);
    } catch (...) {
        core::AppLog::operationFailed("MyTabService", "addTeacher", std::current_exception());
        failed = true;
    }
    // The page may have failed only after the view was gone, hence the second condition.
    if (failed && view->isShown())
        view->toast(kMyTabTutorFailed);
}

// Opens the feedback list if the pupil has entries, else the submit page. The flag stays set until
// openAndWait() ends, so taps during the loading or that wait are ignored. The service must
// outlive the wait, since the flag is its member.
QCoro::Task<void> MyTabService::openFeedback(std::shared_ptr<MyTabView> view)
{
    if (openingFeedback_)
        co_return;
    openingFeedback_ = true;
    try {
        // The providers are read inside the try so that a throw from them also clears the flag.
        const auto actions = view->container().read(myTabActionsProvider);
        const auto prefetch = view->container().read(feedbackListPrefetchProvider);
        auto loading = actions->loadFeedbackListForEntry();
        std::vector<UserFeedbackBean> list = co_await std::move(loading);
        if (view->isShown()) {
            QString location = router::FeedbackSubmitParams{}.toLocation(router::FeedbackSubmitParams::path());
            if (!list.empty()) {
                // Handed over before the page opens, so that the loaded list is ready in the
                // prefetch by then.
                prefetch->put(std::move(list));
                location = QStringLiteral("/my/feedback/list");
            }
            auto waiting = view->openAndWait(std::move(location));
            co_await std::move(waiting);
        }
    } catch (...) {
        // Without this reset one failure would block feedback for the rest of the service's life;
        // the error still goes to the caller.
        openingFeedback_ = false;
        throw;
    }
    openingFeedback_ = false;
}

void MyTabService::openCalendar(MyTabView &view, bool signedIn)
{
    if (!ensureLoggedIn(view, signedIn))
        return;
    router::StudyCalendarParams params;
    params.type = router::StudyCalendarKind::study;
    view.open(params.toLocation(router::StudyCalendarParams::path()));
}

void MyTabService::openStudyList(MyTabView &view, bool signedIn, router::VocabularyProgressListType type)
{
    if (!ensureLoggedIn(view, signedIn))
        return;
    router::VocabularyProgressListParams params;
    params.studyType = type;
    params.bookId = QString();
    params.bookType = QString();
    view.open(params.toLocation(router::VocabularyProgressListParams::path()));
}

// Works without a view, so the failure toast goes through system_. A throw and a plain false give
// the same message.
QCoro::Task<void> MyTabService::openExternalUrl(QString address)
{
    bool opened = false;
    try {
        auto opening = system_->openExternalUrl(std::move(address));
        opened = co_await std::move(opening);
    } catch (...) {
        core::AppLog::operationFailed("MyTabService", "openExternalUrl", std::current_exception());
    }
    if (!opened)
        system_->toast(QStringLiteral("打开链接失败"));
}

// A failure passes to the caller and skips the toast, unlike clearHandwritingModel(), which
// reports both outcomes itself.
QCoro::Task<void> MyTabService::clearImageCache(std::shared_ptr<MyTabView> view)
{
    auto clearing = system_->clearImageCache();
    co_await std::move(clearing);
    if (view->isShown())
        view->toast(QStringLiteral("图片缓存已清除"));
}

QCoro::Task<void> MyTabService::clearHandwritingModel(std::shared_ptr<MyTabView> view)
{
    // Stays false on a throw, so the toast reports a failure in that case too.
    bool deleted = false;
    try {
        auto deleting = system_->deleteHandwritingModel();
        deleted = co_await std::move(deleting);
    } catch (...) {
        core::AppLog::error(QStringLiteral("[手写模型] 调试清理失败"), std::current_exception());
    }
    if (view->isShown())
        view->toast(deleted ? QStringLiteral("手写模型已清除") : QStringLiteral("手写模型清除失败"));
}

} // namespace movra::features::my
