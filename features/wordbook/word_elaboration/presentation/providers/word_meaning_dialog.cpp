/*
 * Carries one word tap from filter to study page. show() drops taps that are blank, contractions
 * or made while another is under way, then waits for loadMeaning(), shows a toast or the card
 * through showDetails(), and hands the id the card closed with to openStudyPage(). A file-wide
 * flag, held by a guard in show()'s coroutine frame, stays set across those waits. loadMeaning()
 * races the provider's answer against one cancel slot, which navigation, the audio scope and the
 * end of the view complete.
 */
#include "word_meaning_dialog.h"

#include "word_meaning_content_state.h"
#include "word_meaning_provider.h"

#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "core/logger/app_log.h"
#include "core/logger/log_failure_report.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/async/async.h"
#include "platform/async/run_and_report.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_route_observer.h"
#include "router/root_navigator_key.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include <stdexcept>

namespace movra::features::wordbook::word_elaboration {

namespace {

using Meaning = BookUnitSentenceWordsMeanBean;

// A plain bool without a lock: it relies on taps arriving on one thread.
bool busy = false;

// Holds the busy flag for one lookup or card; every way out clears it.
class BusyFlag
{
public:
    // Sets the flag without looking at it, so the check belongs to the caller. A second guard
    // alive at the same time would clear the flag when the first of the two ends.
    BusyFlag() { busy = true; }
    ~BusyFlag() { busy = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;
};

const QString &notFoundText()
{
    static const QString text = QStringLiteral("未找到该单词");
    return text;
}

// The unit title of a word opened from here.
const QString &studyTitle()
{
    static const QString text = QStringLiteral("搜索详情");
    return text;
}

// Disposes the card's state when the card is gone; deleted later, so that
// the view's last bindings still find it.
struct ContentStateRelease
{
    // dispose() runs at once, so sound and session end with the card, while the object itself
    // lives until the event loop deletes it.
    void operator()(WordMeaningContentState *state) const
    {
        state->dispose();
        state->deleteLater();
    }
};

// Fills `reply` once the lookup has settled (a value or an error).
void settle(vanto_audio::AudioSlot<std::optional<Meaning>> &reply, const platform::AsyncValue<Meaning> &value)
{
    // Loading leaves the slot open, so the wait goes on until a later value arrives.
    if (value.isLoading())
        return;
    if (value.hasError())
        reply.fail(value.error());
    else if (value.hasValue())
        reply.complete(value.value());
}

QCoro::Task<std::optional<Meaning>> waitReply(vanto_audio::AudioSlot<std::optional<Meaning>> reply)
{
    co_return co_await reply.wait();
}

// Turns the cancel signal into an empty meaning, so that both sides of the race have the same
// result type.
QCoro::Task<std::optional<Meaning>> waitCancelled(vanto_audio::AudioSlot<void> cancelled)
{
    co_await cancelled.wait();
    co_return std::nullopt;
}

// Prefers the router of the page that holds `context` and falls back to the root navigator's,
// which may be null; openStudyPage() checks for that.
platform::Router *routerFor(QObject *context)
{
    if (const platform::RoutePageItem *page = platform::RoutePageItem::of(context)) {
        if (page->router())
            return page->router();
    }
    return router::rootNavigatorKey().router();
}

} // namespace

QCoro::Task<void> WordMeaningDialog::show(QObject *context, QString word)
{
    if (busy || word.trimmed().isEmpty())
        co_return;
    if (isContraction(word))
        co_return;
    // Nothing is awaited between the busy check and this line, so a second tap cannot slip in
    // between. Being a local of the coroutine, the guard clears the flag on every co_return and on
    // an exception.
    const BusyFlag flag;
    // The view can be destroyed during either wait, so it is checked through this pointer before
    // the raw `context` is used again.
    const QPointer<QObject> view = context;
    auto loading = loadMeaning(context, word);
    const std::optional<Meaning> bean = co_await std::move(loading);
    if (!view || !bean)
        co_return;
    // Status 2 ends in a toast instead of the card; a missing status counts as 0 and shows the
    // card.
    if (bean->existStatus.value_or(0) == 2) {
        const QString message = bean->existMessage.value_or(QString()).trimmed();
        core::AppToast::show(message.isEmpty() ? notFoundText() : message);
        co_return;
    }
    auto showing = showDetails(context, word, *bean);
    const std::optional<qint64> result = co_await std::move(showing);
    if (!view || !result)
        co_return;
    openStudyPage(view.data(), *result);
}

bool WordMeaningDialog::isContraction(const QString &word)
{
    // Trailing apostrophes are kept, so "students'" stays whole, while "(Don't!" becomes "Don't".
    // Text without Latin letters shrinks to nothing and is no contraction.
    static const QRegularExpression strip(QStringLiteral("^[^A-Za-z]+|[^A-Za-z']+$"));
    static const QStringList negatives{QStringLiteral("can't"), QStringLiteral("won't"), QStringLiteral("shan't")};
    static const QStringList endings{QStringLiteral("'m"), QStringLiteral("'re"), QStringLiteral("'ve"),
                                     QStringLiteral("'ll"), QStringLiteral("'d")};
    static const QStringList pronouns{QStringLiteral("i"),  QStringLiteral("you"), QStringLiteral("he"),
                                      QStringLiteral("she"), QStringLiteral("it"), QStringLiteral("we"),
                                      QStringLiteral("they")};
    static const QStringList isWords{QStringLiteral("he"),    QStringLiteral("she"),   QStringLiteral("it"),
                                     QStringLiteral("that"),  QStringLiteral("there"), QStringLiteral("what"),
                                     QStringLiteral("who"),   QStringLiteral("where"), QStringLiteral("when"),
                                     QStringLiteral("how"),   QStringLiteral("here")};

    QString w = word.trimmed();
    // The lists below use the straight apostrophe, so the curly one is replaced before the
    // comparisons.
    w.replace(QChar(0x2019), QLatin1Char('\''));
    w = w.replace(strip, QString()).toLower();
    if (negatives.contains(w))
        return true;
    for (const QString &ending : endings) {
        // For "we'll" the ending takes 3 of 5 characters and leaves "we", a match; "Tom'll" leaves
        // "tom" and does not match.
        if (w.endsWith(ending) && pronouns.contains(w.left(w.size() - ending.size())))
            return true;
    }
    // "'s" counts only after the listed words: "he's" is a contraction, "Tom's" a possessive.
    if (w.endsWith(QLatin1String("'s")) && isWords.contains(w.left(w.size() - 2)))
        return true;
    return w.endsWith(QLatin1String("n't")) && w.size() > 3;
}

bool WordMeaningDialog::isBusy()
{
    return busy;
}

QCoro::Task<std::optional<Meaning>> WordMeaningDialog::loadMeaning(QObject *context, QString word)
{
    const QPointer<QObject> view = context;
    auto *item = qobject_cast<QQuickItem *>(context);
    const vanto_audio::AudioPlaybackScope::Ptr scope = item ? vanto_audio::AudioScopeHost::maybeRead(item) : nullptr;
    qint64 epoch = 0;
    if (scope) {
        // Cancels the scope's tasks before its epoch is read, so a change of epoch made by this
        // call does not count against the new lookup.
        scope->cancelTasks();
        epoch = scope->epoch();
    }

    vanto_audio::AudioSlot<void> cancelled;
    // Copies what it needs, including the cancel slot, so the listeners below can call it at any
    // time. A context outside an audio scope is judged by the view and the slot alone.
    const auto stillActive = [view, scope, epoch, cancelled] {
        return view && !cancelled.isCompleted() && (!scope || (scope->canPlay() && scope->epoch() == epoch));
    };
    auto cancel = [cancelled]() mutable { cancelled.complete(); };
    if (!view || !stillActive())
        co_return std::nullopt;
    platform::Container *container = containerFor(context);
    // Leaves through the coroutine to whoever awaits it, unlike a failed lookup, which is logged
    // and handled below.
    if (!container)
        throw std::logic_error("the meaning dialog has no provider container");

    vanto_audio::AudioSlot<std::optional<Meaning>> reply;
    // Listens first and reads afterwards: the read picks up an answer that is already there, the
    // listener one that comes later. Holding the subscription also keeps the auto-disposed
    // provider alive during the wait.
    auto subscription = container->listen(wordMeaningProvider(word), [reply](const platform::AsyncValue<Meaning> &value) mutable {
        settle(reply, value);
    });
    settle(reply, subscription.read());
    // A scope change cancels only when the page is no longer active. The 0 used without a scope is
    // never passed to removeListener().
    const auto scopeListener = scope ? scope->addListener([stillActive, cancel]() mutable {
        if (!stillActive())
            cancel();
    })
                                     : 0;
    const auto &navigation = router::navigationActivityObserver();
    const int pushListener = navigation->addListener(cancel);
    const QMetaObject::Connection gone = QObject::connect(context, &QObject::destroyed, [cancel]() mutable { cancel(); });

    std::optional<Meaning> bean;
    std::exception_ptr failure;
    // The exception is kept rather than handled here, so that the listeners are removed on this
    // path too.
    try {
        auto race = platform::firstOf<std::optional<Meaning>>(waitReply(reply), waitCancelled(cancelled));
        bean = co_await std::move(race);
    } catch (...) {
        failure = std::current_exception();
    }
    // Must be read before the cleanup: completing `cancelled` below would make stillActive() false
    // for every lookup.
    const bool active = stillActive();
    subscription.close();
    if (scope)
        scope->removeListener(scopeListener);
    navigation->removeListener(pushListener);
    QObject::disconnect(gone);
    // Lets the branch that lost the race end.
    cancelled.complete();
    reply.complete(std::nullopt);

    // Comes before the failure check, so an error that arrives after the user has left is neither
    // logged nor toasted.
    if (!active)
        co_return std::nullopt;
    if (failure) {
        core::AppLog::error(QStringLiteral("WordMeaningDialog.loadMeaning 失败"), failure);
        core::toastUnlessNotified(failure);
        co_return std::nullopt;
    }
    co_return bean;
}

QCoro::Task<std::optional<qint64>> WordMeaningDialog::showDetails(QObject *context, QString word, Meaning bean)
{
    platform::Container *container = containerFor(context);
    if (!container)
        throw std::logic_error("the meaning dialog has no provider container");
    // Owned by the coroutine frame, so the state outlives the wait for the card and is released on
    // every way out, exceptions included.
    std::unique_ptr<WordMeaningContentState, ContentStateRelease> state(
        new WordMeaningContentState(*container, std::move(word), std::move(bean)));
    // The state has no parent; without this the QML engine could claim and collect it while the
    // unique_ptr still owns it.
    QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
    QVariantMap properties{{QStringLiteral("content"), QVariant::fromValue<QObject *>(state.get())}};
    shared::DialogOptions options;
    options.barrierDismissible = true;
    options.opener = qobject_cast<QQuickItem *>(context);
    auto showing = shared::AppDialogs::show(viewUrl(), std::move(properties), options);
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    // A result that does not convert to an integer counts as a dismissal: "12" gives 12, "abc"
    // gives none.
    bool ok = false;
    const qint64 id = result->toLongLong(&ok);
    if (!ok)
        co_return std::nullopt;
    co_return id;
}

void WordMeaningDialog::openStudyPage(QObject *context, qint64 wordId)
{
    platform::Router *router = routerFor(context);
    if (!router) {
        core::AppLog::warning(QStringLiteral("WordMeaningDialog.openStudyPage: 没有路由"));
        return;
    }
    const WordLearningParams params = WordLearningParamsFactory::singleWord(studyTitle(), wordId);
    // Not awaited, so show() can end and free the busy flag while the learning page is still open.
    platform::runAndReport(WordLearningPage::push(*router, params),
                           core::logFailureAs(QStringLiteral("WordMeaningDialog.openStudyPage 失败")));
}

QUrl WordMeaningDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordElaboration/presentation/widgets/qml/WordMeaningContent.qml"));
}

// The argument is ignored: the word-tap scope supplies the container whatever the view.
platform::Container *WordMeaningDialog::containerFor(QObject *)
{
    return shared::WordTapScope::container();
}

} // namespace movra::features::wordbook::word_elaboration
