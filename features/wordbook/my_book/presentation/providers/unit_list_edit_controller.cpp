/*
 * Sends edits of a custom book and its units to the repository and changes the shown state only
 * after the server's reply. The unit edits turn the tapped index into a courseId at once, then
 * every edit passes a lambda to enqueue, which chains it behind lastEdit_ through runAfter. When
 * its reply arrives, the lambda reads the state afresh and looks the unit up by courseId, because
 * edits ahead of it may have shifted the list. currentValue yields nothing when the controller is
 * unmounted or its state has no value or an error, and the local patch is then skipped.
 */
#include "features/wordbook/my_book/presentation/providers/unit_list_edit_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "shared/upload/ali_oss_upload_service.h"

#include <algorithm>

namespace movra::features::wordbook::my_book {

namespace {

using ListEditor = UnitListEditState;

qint64 unitCourseIdOf(const SelfBookUnitDataBean &unit) { return unit.courseId.value_or(0); }

std::optional<int> indexOfCourse(const ListEditor &state, qint64 courseId)
{
    const auto found = std::find_if(state.unitList.begin(), state.unitList.end(),
                                    [courseId](const SelfBookUnitDataBean &unit) { return unitCourseIdOf(unit) == courseId; });
    if (found == state.unitList.end())
        return std::nullopt;
    return static_cast<int>(found - state.unitList.begin());
}

// Every moveType other than kMoveUp counts as down. The result may lie outside the list (index 0
// moved up gives -1), so callers check it before indexing.
int unitMoveTargetOf(int index, int moveType)
{
    return moveType == UnitListEditController::kMoveUp ? index - 1 : index + 1;
}

void logUnitListFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("UnitListEditController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

} // namespace

UnitListEditController::UnitListEditController(qint64 bookId) : bookId_(bookId) {}

UnitListEditController::~UnitListEditController() = default;

// With 3 units, index 0 cannot go up (target -1) and index 2 cannot go down (target 3), while
// index 1 can go both ways.
bool UnitListEditController::canMove(int index, int moveType, int count)
{
    const int target = unitMoveTargetOf(index, moveType);
    return index >= 0 && index < count && target >= 0 && target < count;
}

// Returns a copy that the caller may change and publish. The mounted test comes before state() is
// read, and a state with an error counts as no value even if it also holds one.
std::optional<ListEditor> UnitListEditController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue() || current.hasError())
        return std::nullopt;
    return current.value();
}

void UnitListEditController::publish(ListEditor next)
{
    setState(platform::AsyncValue<ListEditor>::data(std::move(next)));
}

std::optional<SelfBookUnitDataBean> UnitListEditController::unitAt(int index) const
{
    const auto current = currentValue();
    if (!current || index < 0 || index >= static_cast<int>(current->unitList.size()))
        return std::nullopt;
    return current->unitList[static_cast<std::size_t>(index)];
}

QCoro::Task<ListEditor> UnitListEditController::build()
{
    // Must be set before load(), which takes its repository from this member.
    repository_ = ref().watch(wordBookRepositoryProvider);
    auto loading = load();
    co_return co_await std::move(loading);
}

QCoro::Task<ListEditor> UnitListEditController::load()
{
    // The local copy keeps this repository alive across the await, even if a rebuild replaces
    // repository_ meanwhile.
    const auto repository = repository_;
    auto asking = repository->getSelfBookUnitList(bookId_);
    auto reply = (co_await std::move(asking)).data;
    // A reply without a unit list becomes an empty list, so the rest of the class needs no
    // separate case for it.
    co_return ListEditor{.bookCover = std::move(reply.bookCover),
                     .bookName = std::move(reply.bookName),
                     .createTimeStr = std::move(reply.createTimeStr),
                     .unitList = std::move(reply.unitList).value_or(std::vector<SelfBookUnitDataBean>{})};
}

// Three quick edits A, B, C form a chain: B's runAfter waits for A, and C's for B. The returned
// task waits for this edit's own future, so a failure the edit lets through reaches the caller who
// queued it. With nothing queued before, the edit starts within this call, as QCoro tasks run at
// once up to their first suspension.
QCoro::Task<void> UnitListEditController::enqueue(std::function<QCoro::Task<void>()> edit)
{
    auto self = retain();
    platform::SharedFuture<void> mine(runAfter(lastEdit_, std::move(edit)));
    // Set before the first await here, so an edit queued while this one waits chains behind it and
    // not beside it.
    lastEdit_ = mine;
    auto waiting = mine.get();
    co_await std::move(waiting);
}

// Both parameters are taken by value because they must live in this coroutine's frame across the
// awaits. That matters most for `edit`: a lambda coroutine reads its captures from the closure
// object, so destroying the std::function before its task ends would leave those captures
// dangling.
QCoro::Task<void> UnitListEditController::runAfter(platform::SharedFuture<void> before,
                                                   std::function<QCoro::Task<void>()> edit)
{
    auto self = retain();
    if (before.isValid()) {
        try {
            auto waiting = before.get();
            co_await std::move(waiting);
        } catch (...) {
            // Its caller hears of it; this edit goes out all the same.
        }
        // Dropped before the edit starts, so that this frame does not hold on to the finished
        // predecessor while its own request runs.
        before = platform::SharedFuture<void>();
    }
    auto running = edit();
    co_await std::move(running);
}

// The upload runs inside the queued edit, so later edits wait for it as well as for the save. If
// the upload fails, the exception leaves the lambda before the save and the book keeps its old
// cover.
QCoro::Task<void> UnitListEditController::changeCover(QString filePath)
{
    auto self = retain();
    auto editing = enqueue([this, filePath]() -> QCoro::Task<void> {
        auto uploader = ref().read(shared::aliOssUploadServiceProvider);
        auto uploading = uploader->uploadAvatar(filePath);
        const QString address = co_await std::move(uploading);
        const auto repository = repository_;
        // The name goes as nullopt here and the cover as nullopt in renameBook, so each edit hands
        // over only the field it changes.
        auto saving = repository->handleEditSelfBookBasic(bookId_, std::nullopt, address);
        co_await std::move(saving);
        // No separate mounted() test is needed, since currentValue() makes it and nothing else
        // follows the patch.
        if (auto latest = currentValue()) {
            latest->bookCover = address;
            publish(std::move(*latest));
        }
    });
    co_await std::move(editing);
}

// The request is not wrapped in a try: its exception passes through runAfter and enqueue to the
// caller, while the next edit in the queue still goes out.
QCoro::Task<void> UnitListEditController::renameBook(QString name)
{
    auto self = retain();
    auto editing = enqueue([this, name]() -> QCoro::Task<void> {
        const auto repository = repository_;
        auto saving = repository->handleEditSelfBookBasic(bookId_, name, std::nullopt);
        co_await std::move(saving);
        if (!mounted())
            co_return;
        // Without a shown value the patch is skipped, but the toast still appears because the
        // server has taken the name.
        if (auto latest = currentValue()) {
            latest->bookName = name;
            publish(std::move(*latest));
        }
        core::AppToast::show(QString::fromUtf8(kChanged));
    });
    co_await std::move(editing);
}

QCoro::Task<void> UnitListEditController::renameUnit(int index, QString name)
{
    auto self = retain();
    const auto unit = unitAt(index);
    if (!unit)
        co_return;
    // Taken at the tap, because the index can go stale in the queue. If index 2 is renamed while a
    // delete of index 0 is still waiting, the unit sits at 1 when the reply arrives and is found
    // by its id.
    const qint64 courseId = unitCourseIdOf(*unit);
    auto editing = enqueue([this, courseId, name]() -> QCoro::Task<void> {
        const auto repository = repository_;
        auto saving = repository->handleEditSelfBookUnit(bookId_, courseId, name);
        co_await std::move(saving);
        if (!mounted())
            co_return;
        auto latest = currentValue();
        const auto found = latest ? indexOfCourse(*latest, courseId) : std::nullopt;
        if (found) {
            latest->unitList[static_cast<std::size_t>(*found)].courseName = name;
            publish(std::move(*latest));
        }
        core::AppToast::show(QString::fromUtf8(kChanged));
    });
    co_await std::move(editing);
}

// Two separate try blocks, because the failures mean different things. If adding fails, nothing
// changed, so it is logged and the list stays. If the reload fails, the server already has the
// unit and the shown list is out of date, so the state becomes the error. Neither exception
// reaches the caller.
QCoro::Task<void> UnitListEditController::addUnit(QString name)
{
    auto self = retain();
    auto editing = enqueue([this, name]() -> QCoro::Task<void> {
        const auto repository = repository_;
        try {
            auto adding = repository->addSelfBookUnit(bookId_, name);
            co_await std::move(adding);
        } catch (...) {
            logUnitListFailure("addUnit", std::current_exception());
            if (mounted())
                core::toastUnlessNotified(std::current_exception());
            co_return;
        }
        if (!mounted())
            co_return;
        core::AppToast::show(QString::fromUtf8(kAdded));
        try {
            // The reply to adding is not used, so the new unit enters the list through this load.
            // It runs inside the queued edit, which makes later edits wait and keeps their patches
            // from being overwritten by this list.
            auto loading = load();
            ListEditor reloaded = co_await std::move(loading);
            if (mounted())
                publish(std::move(reloaded));
        } catch (...) {
            logUnitListFailure("addUnit reload", std::current_exception());
            if (mounted())
                setState(platform::AsyncValue<ListEditor>::error(std::current_exception()));
        }
    });
    co_await std::move(editing);
}

// The place is checked twice: here against the list the user tapped on, and again in the lambda
// against the list as it is when the move's turn comes.
QCoro::Task<void> UnitListEditController::moveUnit(int index, int moveType)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !canMove(index, moveType, static_cast<int>(current->unitList.size())))
        co_return;
    const qint64 courseId = unitCourseIdOf(current->unitList[static_cast<std::size_t>(index)]);
    // Any other value is turned into kMoveDown, matching how unitMoveTargetOf reads it, so the
    // request and the local swap agree on the direction.
    const int type = moveType == kMoveUp ? kMoveUp : kMoveDown;
    auto editing = enqueue([this, courseId, type]() -> QCoro::Task<void> {
        // The unit it changes places with, as shown when the move goes out:
        // the answer swaps them only while they are still side by side.
        std::optional<qint64> neighbour;
        // For units A, B, C with C moved up by two quick taps, both taps mean index 2. The first
        // move gives A, C, B; the second then finds C at 1 with neighbour A and gives C, A, B. A
        // third tap would find C at 0 and send nothing.
        if (const auto shown = currentValue()) {
            const auto at = indexOfCourse(*shown, courseId);
            if (at && canMove(*at, type, static_cast<int>(shown->unitList.size())))
                neighbour = unitCourseIdOf(shown->unitList[static_cast<std::size_t>(unitMoveTargetOf(*at, type))]);
        }
        // Moved off the list by an earlier edit: nothing to send.
        if (!neighbour)
            co_return;
        const auto repository = repository_;
        try {
            auto moving = repository->userSelfBookUnitMove(bookId_, courseId, type);
            co_await std::move(moving);
        } catch (...) {
            logUnitListFailure("moveUnit", std::current_exception());
            if (mounted())
                core::toastUnlessNotified(std::current_exception());
            co_return;
        }
        // Read again after the await, since the state may have been replaced by a rebuild in the
        // meantime.
        auto latest = currentValue();
        const auto at = latest ? indexOfCourse(*latest, courseId) : std::nullopt;
        if (!at)
            co_return;
        const int target = unitMoveTargetOf(*at, type);
        auto &units = latest->unitList;
        // The bounds test must come first, as the neighbour test indexes the list. If a fresh list
        // already shows the new order, the unit no longer faces the same neighbour, and swapping
        // would undo the move on screen.
        if (target < 0 || target >= static_cast<int>(units.size())
            || unitCourseIdOf(units[static_cast<std::size_t>(target)]) != *neighbour)
            co_return;
        std::swap(units[static_cast<std::size_t>(*at)], units[static_cast<std::size_t>(target)]);
        publish(std::move(*latest));
    });
    co_await std::move(editing);
}

QCoro::Task<void> UnitListEditController::deleteUnit(int index)
{
    auto self = retain();
    const auto unit = unitAt(index);
    if (!unit)
        co_return;
    const qint64 courseId = unitCourseIdOf(*unit);
    // Captured at the tap together with the id, because the request carries both. A unit without a
    // name sends an empty string.
    const QString courseName = unit->courseName.value_or(QString());
    auto editing = enqueue([this, courseId, courseName]() -> QCoro::Task<void> {
        const auto repository = repository_;
        try {
            auto deleting = repository->deleteUserSelfBookUnitById(bookId_, courseId, courseName);
            co_await std::move(deleting);
        } catch (...) {
            logUnitListFailure("deleteUnit", std::current_exception());
            if (mounted())
                core::toastUnlessNotified(std::current_exception());
            co_return;
        }
        if (!mounted())
            co_return;
        // Shown before the lookup, so the user hears of the deletion even when the unit has
        // already left the list.
        core::AppToast::show(QString::fromUtf8(kDeleted));
        auto latest = currentValue();
        const auto at = latest ? indexOfCourse(*latest, courseId) : std::nullopt;
        if (!at)
            co_return;
        latest->unitList.erase(latest->unitList.begin() + *at);
        publish(std::move(*latest));
    });
    co_await std::move(editing);
}

} // namespace movra::features::wordbook::my_book
