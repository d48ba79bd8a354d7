/*
 * Brings the dictation check's result to QML. Once started, the page listens to the controller's
 * provider in its container, and every change runs through readState, which refreshes the kept
 * state, the word rows and the async value that QML sees. Actions go the other way: collecting and
 * completing call the controller, and a retry invalidates the provider. The controller is
 * reachable only while the subscription is active.
 */
#include "features/wordbook/word_dictation/presentation/pages/dictation_check_result_page.h"

#include "features/wordbook/word_dictation/presentation/providers/dictation_check_result_controller.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "platform/state/engine_container.h"

#include "router/nav_mode.h"

#include "platform/state/container.h"

#include <utility>

namespace movra::features::wordbook::word_dictation {

namespace {

// The stored error can be told apart by type only by throwing it again. The pointer must not be
// null.
bool isNoCheck(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DictationCheckResultException &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

DictationCheckResultPage::DictationCheckResultPage(QObject *parent) : QObject(parent) {}

DictationCheckResultPage::~DictationCheckResultPage()
{
    // Ends the listening first, while the members its callback writes to still exist.
    subscription_ = {};
}

QCoro::Task<void> DictationCheckResultPage::push(platform::Router &router)
{
    auto replacing = router::navigate(router, router::NavMode::replace, QString::fromLatin1(kPath));
    co_await std::move(replacing);
}

void DictationCheckResultPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Before the start the container is only remembered; afterwards a change moves the
    // subscription over to the new one.
    if (started_)
        watch();
}

platform::Container *DictationCheckResultPage::container() const
{
    // A container set by hand wins over the one belonging to the QML engine.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

DictationCheckResultController *DictationCheckResultPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(dictationCheckResultControllerProvider.notifier());
}

// Starts early if a container can already be found. QML calls this before it sets the properties,
// so a container given as a property arrives later through setContainer, which subscribes again.
void DictationCheckResultPage::classBegin()
{
    if (container()) {
        started_ = true;
        watch();
    }
}

// The fallback for a page that found no container at classBegin. started_ keeps it from
// subscribing twice.
void DictationCheckResultPage::componentComplete()
{
    if (started_)
        return;
    started_ = true;
    watch();
}

void DictationCheckResultPage::watch()
{
    // Drops the old subscription before the lookup, so a page left without a container no longer
    // follows the former one.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(dictationCheckResultControllerProvider,
                                  [this](const platform::AsyncValue<DictationCheckResultState> &) { readState(); });
    // Shows the value already present, without waiting for the first change.
    readState();
}

void DictationCheckResultPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    const DictationCheckResultState *data = value.valueOrNull();
    // Without data the rows are emptied too, so no words of an earlier result stay beside an
    // error.
    shown_ = data ? std::optional(*data) : std::nullopt;
    words_.setRows(data ? dictationCheckResultRows(*data) : std::vector<DictationCheckResultRow>{});
    auto next = shared::QmlAsyncValue::from(value, [](const DictationCheckResultState &state) {
        // Only the count travels in this value; the words themselves go through the rows.
        return QVariantMap{{QStringLiteral("count"), static_cast<int>(state.wordList.size())}};
    });
    // Only this error gets the fixed text; others keep the message made by the conversion.
    if (value.hasError() && isNoCheck(value.error()))
        next.error.insert(QStringLiteral("message"), QString::fromUtf8(DictationCheckResultException::kNoCheck));
    // Emitted only on a real difference, after the rows are updated, so handlers already see the
    // new rows.
    if (!(next == state_)) {
        state_ = std::move(next);
        emit stateChanged();
    }
}

void DictationCheckResultPage::collect(int index)
{
    if (DictationCheckResultController *owner = controller())
        owner->collectWord(index);
}

// The stored result is cleared even when no controller can be reached, so finishing does not
// depend on an active subscription.
void DictationCheckResultPage::complete()
{
    if (DictationCheckResultController *owner = controller())
        owner->clearStorage();
    else
        WordbookStudyStorage::clearDictationResult();
}

void DictationCheckResultPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(dictationCheckResultControllerProvider);
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_dictation_check_result_page.cpp"
