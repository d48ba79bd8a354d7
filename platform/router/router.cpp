/*
 * Turns locations into pages on navigator stacks. resolve() does the redirects and the matching
 * without touching a stack; its Target then goes to makePage() for the root stack or to
 * showShell() for a branch, and completeNavigation() closes the change. The shell is a single root
 * route whose branches are separate navigators, and shell_->index picks the one that
 * currentPage(), canPop() and pop() work on. Page keys come from one counter shared by all stacks,
 * which lets findPage() search them by key alone.
 */
#include "platform/router/router.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace movra::platform {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "movra.router")

const QUrl kErrorPage(QStringLiteral("qrc:/qt/qml/Movra/Platform/Router/NotFoundPage.qml"));

PageDescriptor defaultErrorPage(const RouterState &state, const QString &error)
{
    return {kErrorPage, {{QStringLiteral("location"), state.uri}, {QStringLiteral("error"), error}}, {}, {}};
}

QCoro::Task<QVariant> resolvedTask()
{
    co_return QVariant();
}

} // namespace

// What resolve() found. With a null route makePage() shows `error`; a branch of 0 or more sends
// the target to the shell. `route` points into config_, so the configured routes must not change
// while a Target is in use.
struct Router::Target
{
    RouterState state;
    const RouteDefinition *route = nullptr;
    int branch = -1;
    QString error;
};

// Has one slot per configured branch, null until that branch is first shown. Dropping the Shell
// drops the branch stacks with it.
struct Router::Shell
{
    RoutePtr route;
    std::vector<std::shared_ptr<Navigator>> branches;
    int index = 0;
};

// root_ reads the observers from config_, as the parameter is moved from by then; this relies on
// config_ being declared before root_.
Router::Router(RouterConfig config, QObject *parent)
    : QObject(parent), config_(std::move(config)),
      root_(std::make_shared<Navigator>(QStringLiteral("root"), config_.observers))
{
    // Both builders are called later without a check, so both must be set here. A configured
    // errorPage also serves failed builders unless builderErrorPage is given.
    if (!config_.errorPage)
        config_.errorPage = defaultErrorPage;
    if (!config_.builderErrorPage)
        config_.builderErrorPage = config_.errorPage;
}

Router::~Router()
{
    // Branch pages first, then the root stack; pending pushes complete empty.
    shell_.reset();
    root_->reset({});
}

void Router::start()
{
    if (!started_)
        go(config_.initialLocation);
}

Router::Target Router::resolve(const QString &location, const QVariant &extra)
{
    QString next = location;
    QStringList seen;
    for (int redirects = 0;; ++redirects) {
        // Fresh in each round, so no match or error of an earlier address carries over; `extra`
        // alone is handed on through the redirects.
        Target target;
        target.state.extra = extra;
        RouteUri uri;
        try {
            uri = RouteUri::parse(next);
        } catch (const std::invalid_argument &) {
            target.state.uri = next;
            target.error = QStringLiteral("not a valid location: ") + next;
            return target;
        }
        target.state.uri = uri.toString();
        target.state.path = uri.path;
        target.state.queryParameters = uri.queryParameters();
        // The whole path must be equal. Root routes are searched first, so they win over a branch
        // with the same path, and the first of two equal entries wins.
        for (const auto &route : config_.routes) {
            if (route.path == uri.path) {
                target.route = &route;
                break;
            }
        }
        if (!target.route && config_.shell) {
            const auto &branches = config_.shell->branches;
            for (std::size_t i = 0; i < branches.size(); ++i) {
                if (branches[i].path == uri.path) {
                    target.route = &branches[i];
                    target.branch = static_cast<int>(i);
                    break;
                }
            }
        }
        if (target.route)
            target.state.matchedLocation = uri.path;

        // Asked for unmatched locations too, so a redirect can still rescue an unknown path. Only
        // when it has nothing new is the missing route an error.
        const auto redirect = config_.redirect ? config_.redirect(target.state) : std::nullopt;
        if (!redirect || *redirect == target.state.uri) {
            if (!target.route && target.error.isEmpty())
                target.error = QStringLiteral("no route for ") + target.state.uri;
            return target;
        }
        seen.append(target.state.uri);
        QString redirected = *redirect;
        // In canonical form "/a/" and "/a" count as the same address in the loop check. A target
        // that does not parse stays as it is, for the next round to report.
        try {
            redirected = RouteUri::parse(*redirect).toString();
        } catch (const std::invalid_argument &) {
        }
        // With "/a" to "/b" and "/b" to "/a", the second round has seen both and ends with
        // "redirect loop: /a => /b => /a".
        if (seen.contains(redirected)) {
            target.error = QStringLiteral("redirect loop: ") + seen.join(QStringLiteral(" => ")) +
                           QStringLiteral(" => ") + redirected;
            target.route = nullptr;
            return target;
        }
        // With a limit of 2, two redirects are followed and the third ends here.
        if (redirects + 1 > config_.redirectLimit) {
            target.error = QStringLiteral("too many redirects: ") + seen.join(QStringLiteral(" => ")) +
                           QStringLiteral(" => ") + redirected;
            target.route = nullptr;
            return target;
        }
        next = *redirect;
    }
}

// The key is set before a builder runs, so builders see it in the state. An exception from the
// route's builder turns into an error page, so the navigation still has a page to show.
RoutePtr Router::makePage(const Target &target)
{
    auto route = std::make_shared<NavigatorRoute>(RouteKind::page, target.state.path);
    route->state = target.state;
    // A new key for each page, even for a repeated location, so two pages of one location stay
    // apart.
    route->state.pageKey = QStringLiteral("page-%1").arg(++nextPageKey_);
    if (!target.route) {
        qCInfo(lcRouter) << "cannot show" << target.state.uri << ":" << target.error;
        route->page = config_.errorPage(route->state, target.error);
        return route;
    }
    try {
        route->page = target.route->builder(route->state);
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        qCInfo(lcRouter) << "the page of" << target.state.uri << "failed:" << text;
        route->page = config_.builderErrorPage(route->state, text);
    } catch (...) {
        qCWarning(lcRouter) << "the page of" << target.state.uri << "failed";
        route->page = config_.builderErrorPage(route->state, QStringLiteral("unknown error"));
    }
    return route;
}

RoutePtr Router::branchRoot(int index, const Target *target)
{
    // Declared outside the `if` because `target` may point to it until makePage() is done.
    Target own;
    // goBranch() passes no target: the branch then opens at its configured path, without query or
    // extra and without asking the redirect.
    if (!target) {
        own.route = &config_.shell->branches[static_cast<std::size_t>(index)];
        own.branch = index;
        own.state.uri = own.state.path = own.state.matchedLocation = own.route->path;
        target = &own;
    }
    return makePage(*target);
}

// Leaves the shell as the only root route, with the target's branch shown and cut down to one
// page. The other branches keep their stacks if the shell was there already.
void Router::showShell(const Target &target)
{
    if (!shell_ || !root_->contains(*shell_->route)) {
        shell_ = std::make_unique<Shell>();
        shell_->route = std::make_shared<NavigatorRoute>(RouteKind::page, QString());
        shell_->route->isShell = true;
        shell_->route->state.pageKey = QStringLiteral("page-%1").arg(++nextPageKey_);
        try {
            shell_->route->page = config_.shell->builder(shell_->route->state);
        } catch (const std::exception &error) {
            shell_->route->page = config_.builderErrorPage(shell_->route->state, QString::fromUtf8(error.what()));
        }
        shell_->branches.resize(config_.shell->branches.size());
    }
    shell_->index = target.branch;
    auto &branch = shell_->branches[static_cast<std::size_t>(target.branch)];
    if (!branch) {
        branch = std::make_shared<Navigator>(QStringLiteral("branch-%1").arg(target.branch));
        branch->push(branchRoot(target.branch, &target));
    } else {
        RoutePtr bottom = branch->routes().empty() ? nullptr : branch->routes().front();
        // The same address keeps the bottom page with its key and state, including its old extra;
        // only the pages above it go. "/a?b=1" over "/a" is another address and gets a new page.
        if (bottom && bottom->state.uri == target.state.uri)
            branch->reset({bottom});
        else
            branch->reset({branchRoot(target.branch, &target)});
    }
    // Last, so that the shown branch has its page before the shell becomes the top of the root
    // stack.
    root_->reset({shell_->route});
}

// To be called after the stacks have changed: a shell whose route left the root stack is dropped
// first, so listeners of changed() already see a shellIndex() of -1.
void Router::completeNavigation()
{
    started_ = true;
    if (shell_ && !root_->contains(*shell_->route))
        shell_.reset();
    emit changed();
}

void Router::go(const QString &location, const QVariant &extra)
{
    const Target target = resolve(location, extra);
    if (target.branch >= 0)
        showShell(target);
    else
        root_->reset({makePage(target)});
    completeNavigation();
}

// A plain function that returns a task, so the navigation is done when the call returns, whether
// or not the result is awaited.
QCoro::Task<QVariant> Router::push(const QString &location, const QVariant &extra)
{
    const Target target = resolve(location, extra);
    if (target.branch >= 0) {
        showShell(target);
        completeNavigation();
        // A branch location adds no page that could be popped with a result, so the task is
        // already complete and empty.
        return resolvedTask();
    }
    RoutePtr page = makePage(target);
    // Taken before the page is moved into the stack, as `page` is null afterwards.
    auto completion = page->completion();
    root_->push(std::move(page));
    completeNavigation();
    return PushCompletion::wait(std::move(completion));
}

void Router::open(const QString &location, const QVariant &extra)
{
    // The task is a parameter, not a capture: it lives in the coroutine's frame, while a capture
    // would end with the lambda object after this statement.
    [](QCoro::Task<QVariant> task) -> QCoro::Task<void> { co_await std::move(task); }(push(location, extra));
}

void Router::replace(const QString &location, const QVariant &extra)
{
    const Target target = resolve(location, extra);
    if (target.branch >= 0) {
        showShell(target);
    } else {
        // Dialogs and popups go first, so that the new page takes the place of a page. If that
        // page is the shell, completeNavigation() drops the shell.
        while (root_->top() && root_->top()->isModal())
            root_->pop();
        RoutePtr page = makePage(target);
        if (RoutePtr top = root_->top())
            root_->replace(top, std::move(page));
        else
            root_->push(std::move(page));
    }
    completeNavigation();
}

bool Router::canPop() const
{
    RoutePtr top = root_->top();
    if (!top)
        return false;
    if (top->isModal())
        return true;
    // The shell itself is never popped: with one page in the shown branch the answer is false,
    // with two it is true.
    if (top->isShell) {
        auto branch = branchNavigator(shell_->index);
        return branch && branch->routes().size() > 1;
    }
    return root_->routes().size() > 1;
}

void Router::pop(const QVariant &result)
{
    if (!canPop()) {
        qCInfo(lcRouter) << "nothing to pop";
        return;
    }
    // canPop() has just proved that this route exists and, for the shell, that its shown branch
    // does too.
    RoutePtr top = root_->top();
    if (top->isShell)
        branchNavigator(shell_->index)->pop(result);
    else
        root_->pop(result);
    completeNavigation();
}

void Router::goBranch(int index, bool initialLocation)
{
    if (!config_.shell || index < 0 || index >= branchCount())
        return;
    // Without a shell this is a full navigation, redirect included. With one, only the index and
    // the branch's stack change; root pages above the shell stay.
    if (!shell_) {
        go(config_.shell->branches[static_cast<std::size_t>(index)].path);
        return;
    }
    shell_->index = index;
    auto &branch = shell_->branches[static_cast<std::size_t>(index)];
    if (!branch) {
        branch = std::make_shared<Navigator>(QStringLiteral("branch-%1").arg(index));
        branch->push(branchRoot(index, nullptr));
    } else if (initialLocation && branch->routes().size() > 1) {
        branch->reset({branch->routes().front()});
    }
    completeNavigation();
}

void Router::refresh()
{
    RoutePtr current = currentPage();
    if (!current || !config_.redirect)
        return;
    const Target target = resolve(current->state.uri, current->state.extra);
    // An unchanged address without an error keeps the page and its key. A location that still has
    // no route gets a new error page.
    if (target.state.uri == current->state.uri && target.error.isEmpty())
        return;
    if (target.branch >= 0) {
        showShell(target);
    } else {
        while (root_->top() && root_->top()->isModal())
            root_->pop();
        // The stack cannot be empty here: currentPage() found a page, and only modals were popped.
        root_->replace(root_->top(), makePage(target));
    }
    completeNavigation();
}

RoutePtr Router::pushModal(RouteKind kind, const QString &name)
{
    // A page kind is turned into a dialog, since real pages come from makePage() with a location
    // and a key.
    auto route = std::make_shared<NavigatorRoute>(kind == RouteKind::page ? RouteKind::dialog : kind, name);
    root_->push(route);
    // Does not go through completeNavigation(), so started_ stays as it was and start() still
    // works after an early dialog.
    emit changed();
    return route;
}

void Router::popModal(const RoutePtr &route, const QVariant &result)
{
    // The route may be gone already, for instance after go() reset the root stack; closing it
    // again then does nothing.
    if (!route || !root_->contains(*route))
        return;
    root_->popRoute(route, result);
    emit changed();
}

RoutePtr Router::currentPage() const
{
    RoutePtr top = root_->topPage();
    // The shell's route has no address of its own, so the shown branch answers for it.
    if (top && top->isShell && shell_) {
        auto branch = branchNavigator(shell_->index);
        return branch ? branch->topPage() : nullptr;
    }
    return top;
}

QString Router::currentUri() const
{
    RoutePtr page = currentPage();
    return page ? page->state.uri : QString();
}

QString Router::currentMatchedLocation() const
{
    RoutePtr page = currentPage();
    // The path and not matchedLocation, which stays unset without a match: an unknown "/x?y=1"
    // still gives "/x".
    return page ? page->state.path : QString();
}

std::shared_ptr<Navigator> Router::branchNavigator(int index) const
{
    if (!shell_ || index < 0 || index >= static_cast<int>(shell_->branches.size()))
        return nullptr;
    return shell_->branches[static_cast<std::size_t>(index)];
}

int Router::branchCount() const
{
    // Counted from the configuration, so it is right before a shell exists.
    return config_.shell ? static_cast<int>(config_.shell->branches.size()) : 0;
}

int Router::shellIndex() const
{
    return shell_ ? shell_->index : -1;
}

RoutePtr Router::shellRoute() const
{
    return shell_ ? shell_->route : nullptr;
}

QStringList Router::rootPageKeys() const
{
    QStringList keys;
    for (const auto &route : root_->routes())
        if (!route->isModal())
            keys.append(route->state.pageKey);
    return keys;
}

QStringList Router::branchPageKeys(int index) const
{
    QStringList keys;
    if (auto branch = branchNavigator(index))
        for (const auto &route : branch->routes())
            keys.append(route->state.pageKey);
    return keys;
}

RoutePtr Router::findPage(const QString &pageKey) const
{
    for (const auto &route : root_->routes())
        if (route->state.pageKey == pageKey)
            return route;
    // Hidden branches are searched too; those never shown are still null.
    if (shell_)
        for (const auto &branch : shell_->branches)
            if (branch)
                for (const auto &route : branch->routes())
                    if (route->state.pageKey == pageKey)
                        return route;
    return nullptr;
}

} // namespace movra::platform

#include "moc_router.cpp"
