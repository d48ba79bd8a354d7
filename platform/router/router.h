#pragma once

#include "platform/router/navigator.h"
#include "platform/router/route_definition.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <array>
#include <memory>

namespace movra::platform {

// The application's navigation state: the root navigator with the pages of
// locations (and dialogs and popups over them), and a shell whose branches
// keep their own navigators alive while another branch is shown.
//
// Every navigation runs the redirect first (repeatedly, up to the limit).
// go() replaces the root stack by what the location matches (for a branch
// location: the shell with that branch, kept when it is there already);
// push() adds the page on top and completes with its pop result; replace()
// puts the page in place of the top page. A branch location is always
// shown as the shell with that branch: pushing or replacing it acts as go().
// Observers are told first, then changed() is emitted.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ currentUri NOTIFY changed)
    Q_PROPERTY(QString path READ currentMatchedLocation NOTIFY changed)
    Q_PROPERTY(int shellIndex READ shellIndex NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(QString initialLocation READ initialLocation CONSTANT)
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")

public:
    explicit Router(RouterConfig config, QObject *parent = nullptr);
    ~Router() override;

    const QString &initialLocation() const { return config_.initialLocation; }

    // Goes to the initial location unless a navigation happened already.
    void start();

    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    QCoro::Task<QVariant> push(const QString &location, const QVariant &extra = {});
    // push() for QML, without the result.
    Q_INVOKABLE void open(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE void replace(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE bool canPop() const;
    // Pops the top-most route (a dialog, a page, or the top of the shown
    // branch); does nothing when nothing can be popped.
    Q_INVOKABLE void pop(const QVariant &result = {});
    // Shows branch `index`; with initialLocation its stack goes back to its root.
    Q_INVOKABLE void goBranch(int index, bool initialLocation = false);
    // Runs the redirect again for the current location; a new target
    // takes the top page's place.
    Q_INVOKABLE void refresh();

    // Dialogs and popups live on the root navigator without a location.
    RoutePtr pushModal(RouteKind kind, const QString &name = {});
    void popModal(const RoutePtr &route, const QVariant &result = {});

    // The location of the top-most page (the shown branch's top when the
    // shell is on top); empty before start.
    QString currentUri() const;
    QString currentMatchedLocation() const;
    RoutePtr currentPage() const;

    Navigator &rootNavigator() { return *root_; }
    // The navigator of a branch; null until the branch was first shown, or
    // when no shell is on the root stack.
    std::shared_ptr<Navigator> branchNavigator(int index) const;
    int branchCount() const;
    // The shown branch; -1 without a shell.
    int shellIndex() const;
    RoutePtr shellRoute() const;

    // Page keys for the presentation, bottom first.
    QStringList rootPageKeys() const;
    QStringList branchPageKeys(int index) const;
    RoutePtr findPage(const QString &pageKey) const;

signals:
    void changed();

private:
    struct Target;
    struct Shell;

    Target resolve(const QString &location, const QVariant &extra);
    RoutePtr makePage(const Target &target);
    RoutePtr branchRoot(int index, const Target *target);
    void showShell(const Target &target);
    void completeNavigation();

    RouterConfig config_;
    std::shared_ptr<Navigator> root_;
    std::unique_ptr<Shell> shell_;
    quint64 nextPageKey_ = 0;
    bool started_ = false;
};

} // namespace movra::platform
