/*
 * Carries a word-list page from its parameters to its load. The book's id and type may change
 * until componentComplete() finds a container and calls the subclass's watch(), which happens
 * once. What arrives later sets the flags that body() and loadError() read. The remaining methods
 * give pushes, load-more and other work to runAndReport(), with a report named after the page and
 * the flow.
 */
#include "features/wordbook/shared/book_word_list_page.h"

#include "core/logger/log_failure_report.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"

#include <QPointer>

namespace movra::features::wordbook {

BookWordListPage::BookWordListPage(QString logName, QObject *parent) : QObject(parent), logName_(std::move(logName))
{
}

BookWordListPage::~BookWordListPage() = default;

void BookWordListPage::setBookId(qint64 bookId)
{
    // The book is fixed once watching has begun: later writes are ignored and signal nothing.
    if (started_ || bookId == bookId_)
        return;
    bookId_ = bookId;
    emit paramsChanged();
}

void BookWordListPage::setBookType(qint64 bookType)
{
    if (started_ || bookType == bookType_)
        return;
    bookType_ = bookType;
    emit paramsChanged();
}

void BookWordListPage::componentComplete()
{
    platform::Container *scope = container();
    // Without a container the page stays unstarted and its parameters stay open.
    if (started_ || !scope)
        return;
    // Set before watch(), so that a parameter written while it runs is already refused.
    started_ = true;
    watch(*scope);
}

platform::Container *BookWordListPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> BookWordListPage::appRouter() const
{
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

QString BookWordListPage::body() const
{
    // A value wins over a failure: when an arrival has both, the words stay on screen.
    if (hasValue_)
        return QStringLiteral("content");
    if (failure_)
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariant BookWordListPage::loadError() const
{
    // Empty unless body() is "error", so the two cannot disagree.
    return failure_ && !hasValue_ ? QVariant(core::userFacingErrorMessage(failure_)) : QVariant();
}

platform::FailureReport BookWordListPage::reportAs(const char *flow) const
{
    return core::logFailureAs(logName_ + u' ' + QString::fromLatin1(flow));
}

void BookWordListPage::startPush(QCoro::Task<QVariant> pushing) const
{
    platform::runAndReport(std::move(pushing), reportAs("push"));
}

void BookWordListPage::runLoadMore(std::function<QCoro::Task<void>()> loading, std::shared_ptr<void> keep,
                                   const QJSValue &done, std::function<bool()> ended)
{
    // The page may close during the load, so it is held weakly, while `keep` owns what the two
    // functions use.
    const QPointer<BookWordListPage> self(this);
    platform::runAndReport(
        [self, loading = std::move(loading), keep = std::move(keep), done, ended = std::move(ended)]()
            -> QCoro::Task<void> {
            // If this throws, `done` is not called and the failure goes to the report.
            co_await loading();
            if (self && done.isCallable())
                QJSValue(done).call({QJSValue(ended())});
        },
        reportAs("loadMore"));
}

void BookWordListPage::runOrToast(std::function<QCoro::Task<void>()> work, std::shared_ptr<void> keep,
                                  const char *flow)
{
    const QPointer<BookWordListPage> self(this);
    platform::runAndReport(
        [self, work = std::move(work), keep = std::move(keep)]() -> QCoro::Task<void> {
            try {
                co_await work();
            } catch (...) {
                if (self)
                    core::AppToast::show(QStringLiteral("操作失败，请稍后重试"));
            }
        },
        reportAs(flow));
}

} // namespace movra::features::wordbook

#include "moc_book_word_list_page.cpp"
