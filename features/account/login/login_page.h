#pragma once

#include "features/account/data/account_beans.h"
#include "features/account/login/child_account_selection.h"
#include "features/account/login/login_page_state.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::account {

class LoginPageController;

// The flows of the login page ("/login") behind LoginPage.qml: it keeps the
// typed texts, shows the controller's field state, toasts its one-off
// messages, asks for consent before a login, hands a family login to the
// child-account choice and leaves the page after a login: to "from" when
// it is a local path, else back, else to "/wordbook". Created by the page's
// QML, which binds it to the engine's provider container on completion.
class LoginPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(LoginPageLogic)
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY phoneChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(bool agreement READ agreement NOTIFY agreementChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool hasSentVerificationCode READ hasSentVerificationCode NOTIFY hasSentVerificationCodeChanged)
    Q_PROPERTY(bool isCountingDown READ isCountingDown NOTIFY isCountingDownChanged)
    Q_PROPERTY(bool isSendingCode READ isSendingCode NOTIFY isSendingCodeChanged)
    Q_PROPERTY(bool isLogging READ isLogging NOTIFY isLoggingChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY phoneErrorChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY codeErrorChanged)

public:
    static constexpr const char *kPath = "/login";
    static constexpr const char *kHomeLocation = "/wordbook";

    // The consent dialog before a login; true when the pupil agreed.
    using AgreePrivacy = std::function<QCoro::Task<bool>(QObject *context, std::function<void(int id)> openAgreement)>;

    struct Services
    {
        AgreePrivacy agreePrivacy;
        ChildAccountSelection::Factory childAccountSelection;
    };

    explicit LoginPage(QObject *parent = nullptr);
    ~LoginPage() override;

    // Binds the page to its container; the QML path uses the engine's
    // container and the application's dialogs. Starts the one-click login
    // where the analytics service is initialised.
    void attach(platform::Container &container, Services services = {});

    // Opens "/login" without parameters on top of the current page;
    // completes when that page closes.
    static QCoro::Task<void> push(platform::Router &router);
    // The same from a view; nothing when the view has no router.
    static QCoro::Task<void> push(QObject *viewContext);

    QString from() const { return from_; }
    void setFrom(const QString &from);
    QString phone() const { return phone_; }
    QString code() const { return code_; }
    bool agreement() const { return state_.agreement; }
    int countdown() const { return state_.countdown; }
    bool hasSentVerificationCode() const { return state_.hasSentVerificationCode; }
    bool isCountingDown() const { return state_.isCountingDown; }
    bool isSendingCode() const { return state_.isSendingCode; }
    bool isLogging() const { return state_.isLogging; }
    QString phoneError() const { return state_.phoneError.value_or(QString()); }
    QString codeError() const { return state_.codeError.value_or(QString()); }
    const LoginPageState &state() const { return state_; }

    // Edits of the two fields.
    Q_INVOKABLE void editPhone(const QString &text);
    Q_INVOKABLE void editCode(const QString &text);
    Q_INVOKABLE void toggleAgreement();
    // Agreement ids: 1 the user agreement, 2 the privacy policy.
    Q_INVOKABLE void openAgreement(int id);
    // The bar's back button: back one step when the router can go back.
    Q_INVOKABLE void back();
    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void submit();

    QCoro::Task<void> sendCodeNow();
    QCoro::Task<void> submitNow();
    // A login result goes through the completion, the child-account choice
    // when the family has accounts, and the finish.
    QCoro::Task<void> applyLoginResult(LoginResultBean result);
    // A one-click token: the login device name, then the one-click login.
    QCoro::Task<void> handleAuthToken(QString token);
    // "登录成功", then leaves the page.
    void finish();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void fromChanged();
    void phoneChanged();
    void codeChanged();
    void agreementChanged();
    void countdownChanged();
    void hasSentVerificationCodeChanged();
    void isCountingDownChanged();
    void isSendingCodeChanged();
    void isLoggingChanged();
    void phoneErrorChanged();
    void codeErrorChanged();
    // The view moves the keyboard focus into the code field.
    void focusCodeRequested();

private:
    LoginPageController &controller() const;
    std::shared_ptr<platform::Router> router() const;
    void stateChanged(const LoginPageState &previous, const LoginPageState &next);
    QCoro::Task<void> startOneClickLogin();

    platform::Container *container_ = nullptr;
    Services services_;
    platform::Subscription<LoginPageState> subscription_;
    LoginPageState state_;
    std::shared_ptr<ChildAccountSelection> childAccounts_;
    QString from_;
    QString phone_;
    QString code_;
    bool ownsOneClick_ = false;
};

} // namespace movra::features::account
