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

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace movra::features::my {

// The avatar sheet's answer.
enum class AvatarAction { exchange, camera, gallery };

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

    // The profile's dialogs and sheets, each answering none when dismissed;
    // the real views unless replaced.
    virtual QCoro::Task<std::optional<QString>> showEditNickname(QString name);
    virtual QCoro::Task<std::optional<AvatarAction>> showAvatarActions();
    // The owned-avatar sheet: the saved avatar's picture (may be empty).
    virtual QCoro::Task<std::optional<QString>> showUpdateAvatar();
    // The crop dialog over the picked file: the PNG.
    virtual QCoro::Task<std::optional<QByteArray>> showAvatarCrop(QString path);
    virtual QCoro::Task<bool> requestCameraPermission();
    // The view's item, for the permission flow's checks; none by default.
    virtual QObject *viewObject() { return nullptr; }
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

    // The name dialog, then "user/update" unless the name is the same.
    QCoro::Task<void> editNickName(std::shared_ptr<MyTabView> view, bool signedIn);
    // The avatar sheet, then the owned items or a photo cropped and uploaded.
    QCoro::Task<void> editAvatar(std::shared_ptr<MyTabView> view, bool signedIn);

    static constexpr qint64 kAvatarPhotoMaxBytes = 20 * 1024 * 1024;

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

    // One profile request; on success "更新成功" when `notify`, then the tab's
    // refresh (its failure unseen). A failure is toasted, nothing refreshed.
    QCoro::Task<void> runProfileUpdate(std::shared_ptr<MyTabView> view,
                                       std::function<QCoro::Task<void>()> action, bool notify = true);
    QCoro::Task<void> pickAvatarImage(std::shared_ptr<MyTabView> view, AvatarAction action);
    QCoro::Task<void> submitAvatarUrl(std::shared_ptr<MyTabView> view, QString address);
    QCoro::Task<void> chooseExchangedAvatar(std::shared_ptr<MyTabView> view);

    std::shared_ptr<MyTabSystem> system_;
    bool openingFeedback_ = false;
};

extern const platform::Provider<std::shared_ptr<MyTabService>> myTabServiceProvider;

} // namespace movra::features::my
