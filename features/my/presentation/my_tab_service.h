#pragma once

// What a tap on the my tab does: the server's menu entries (the login
// rule, the feedback rule, then the type), web pages with the account's
// parameters, the customer-service and add-tutor flows with their QR-code
// fall-backs, the calendar and word-list shortcuts, the develop builds'
// clean-ups and the feedback entry (one at a time). Kept for the run. After
// every wait an action checks that its view is still shown before it
// navigates, shows a popup or toasts. UI thread.

#include "features/my/data/models/my_beans.h"

#include "router/route_enums.h"
#include "router/my_params.h"
#include "shared/widgets/dialogs/contact_service_popup.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>

#include <memory>

namespace movra::features::my {

// The calling view as the actions see it.
class MyTabView
{
public:
    virtual ~MyTabView();
    virtual bool isShown() const = 0;
    virtual bool isPhoneLayout() const = 0;
    virtual platform::Container &container() = 0;
    virtual void toast(const QString &message) = 0;
    // Pushes a route location and goes on.
    virtual void open(const QString &location) = 0;
    // Pushes a route location; completes when that page has closed.
    virtual QCoro::Task<void> openAndWait(QString location) = 0;
    // The web-page window (true when it or the browser took the address).
    virtual QCoro::Task<bool> openWebView(router::WebViewParams params) = 0;
    // Completes when the popup has closed.
    virtual QCoro::Task<void> showContactService(shared::ContactServicePopup::Options options) = 0;
};

// What the actions hand to the system; the real one by default.
class MyTabSystem
{
public:
    virtual ~MyTabSystem();
    // True when the system took the address; may throw as the launcher does.
    virtual QCoro::Task<bool> openExternalUrl(QString address);
    virtual QCoro::Task<void> clearImageCache();
    virtual QCoro::Task<bool> deleteHandwritingModel();
    // A toast without a view.
    virtual void toast(const QString &message);
};

class MyTabService
{
public:
    explicit MyTabService(std::shared_ptr<MyTabSystem> system = std::make_shared<MyTabSystem>());

    QCoro::Task<void> onMenuTap(std::shared_ptr<MyTabView> view, bool signedIn, UserCenterMenuBean entry);
    void openCalendar(MyTabView &view, bool signedIn);
    void openStudyList(MyTabView &view, bool signedIn, router::VocabularyProgressListType type);
    // "打开链接失败" when the system did not take it or the launcher failed.
    QCoro::Task<void> openExternalUrl(QString address);
    QCoro::Task<void> clearImageCache(std::shared_ptr<MyTabView> view);
    QCoro::Task<void> clearHandwritingModel(std::shared_ptr<MyTabView> view);

    // Whether a feedback entry is opening or its page is open.
    bool isOpeningFeedback() const { return openingFeedback_; }

    static bool isFeedbackMenu(const UserCenterMenuBean &entry);
    // The menu page's address with its own parameters, the domain id and
    // the type's time stamps; none for an address that is empty, not http(s)
    // or not a server address this build accepts.
    static std::optional<QUrl> menuWebviewUrl(const QString &menuUrl, qint64 menuType, const QString &domainId,
                                              qint64 nowMs, bool allowLoopbackHttp);

private:
    static bool ensureLoggedIn(MyTabView &view, bool signedIn);
    QCoro::Task<void> openFeedback(std::shared_ptr<MyTabView> view);
    QCoro::Task<void> openMenuWebview(std::shared_ptr<MyTabView> view, UserCenterMenuBean entry);
    QCoro::Task<void> openCustomerService(std::shared_ptr<MyTabView> view, UserCenterMenuBean entry);
    QCoro::Task<void> addTeacher(std::shared_ptr<MyTabView> view);

    std::shared_ptr<MyTabSystem> system_;
    bool openingFeedback_ = false;
};

extern const platform::Provider<std::shared_ptr<MyTabService>> myTabServiceProvider;

} // namespace movra::features::my
