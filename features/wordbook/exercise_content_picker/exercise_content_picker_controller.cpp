/*
 * Loads the current textbook with its units and word counts, then turns taps into new states and,
 * finally, into a message or a navigation record. Each change follows one path: take a snapshot,
 * edit the copy, publish it whole. A coroutine that has waited takes a new snapshot before it
 * publishes, since its old one may be stale. Choosing an order runs in two steps, with the pending
 * order type kept in the state between them, except for candy rush, which executes at once.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/logger/app_log.h"

#include <QHash>

#include <stdexcept>
#include <utility>

// Equal params must hash equally so that the provider family finds the same controller again.
// Collisions are harmless, as equality decides between them.
std::size_t std::hash<movra::router::ExerciseContentPickerParams>::operator()(
    const movra::router::ExerciseContentPickerParams &params) const noexcept
{
    return qHash(params.exerciseType) ^ qHash(params.slsHome);
}

namespace movra::features::wordbook::exercise_content_picker {

namespace {

using Course = SelectUnitCourseBean;

bool indexIn(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Derives a unit's mark from its words: 0 of 5 checked gives kNone, 2 of 5 kSome, 5 of 5 kAll. The
// zero test comes first, so a unit without words is kNone and not kAll.
int markOf(const std::vector<SelectUnitWordBean> &words)
{
    std::size_t chosen = 0;
    for (const auto &word : words)
        chosen += word.checked ? 1 : 0;
    if (chosen == 0)
        return Course::kNone;
    return chosen == words.size() ? Course::kAll : Course::kSome;
}

ExerciseContentPickerActionResult message(const char *text)
{
    return {QString::fromUtf8(text), std::nullopt};
}

} // namespace

ExerciseContentPickerController::ExerciseContentPickerController(router::ExerciseContentPickerParams params)
    : params_(std::move(params))
{
}

// Gives a copy of the state, or nothing when the controller is no longer mounted or holds no
// value. Callers may edit the copy freely; nothing shows until they pass it to setState.
std::optional<ExerciseContentPickerState> ExerciseContentPickerController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

// A stored book with a positive id is used without a request. Otherwise the repository is asked,
// and its answer is stored for the next time.
QCoro::Task<TextbookEnglishBean> ExerciseContentPickerController::loadCurrentBook() const
{
    if (auto stored = CurrentBookStore::read(); stored && stored->autoId.value_or(0) > 0)
        co_return *stored;
    // The local shared pointer keeps the repository alive across the await, whatever happens to
    // the member.
    const auto repository = repository_;
    auto asking = repository->getBookStageDataList();
    const auto reply = co_await std::move(asking);
    const auto &book = reply.data.textbookEnglish;
    if (!book)
        throw std::logic_error("未选择当前教材");
    // A book without a usable id is returned but not stored, so it cannot satisfy the check above
    // later; build() then rejects it.
    if (book->autoId.value_or(0) > 0)
        CurrentBookStore::save(*book, std::vector<qint64>{book->stageId.value_or(0), book->typeId.value_or(0)});
    co_return *book;
}

QCoro::Task<ExerciseContentPickerState> ExerciseContentPickerController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    const auto repository = repository_;
    auto loadingBook = loadCurrentBook();
    const TextbookEnglishBean book = co_await std::move(loadingBook);
    const qint64 bookId = book.autoId.value_or(0);
    const qint64 bookType = book.stageType.value_or(0);
    // Both numbers are arguments of the unit request below, so a missing one, read as 0, ends the
    // build before anything is asked.
    if (bookId <= 0 || bookType <= 0)
        throw std::logic_error("当前教材缺少有效的 bookId 或 bookType");

    // One after the other.
    auto askingUnits = repository->getHomeUnitTrainingInfo(bookId, bookType);
    const auto units = (co_await std::move(askingUnits)).data;
    auto askingBooks = repository->selfWordBookData();
    const auto books = (co_await std::move(askingBooks)).data;

    ExerciseContentPickerState state;
    for (const auto &course : units.courseList.value_or(std::vector<BookCourseBean>{}))
        state.courseList.push_back(Course{course.courseId.value_or(0), course.courseName.value_or(QString())});
    state.reviewDay = units.studyDay.value_or(0);
    state.userCollectNum = books.userCollectNum.value_or(0);
    state.userWrongNum = books.userWrongNum.value_or(0);
    state.bookId = bookId;
    state.bookType = bookType;
    // Copied into the state so that the order and navigation steps can work from one snapshot.
    state.exerciseType = params_.exerciseType;
    state.slsHome = params_.slsHome;
    co_return state;
}

// Replaces one unit in the given snapshot and publishes the whole. The index is not checked here:
// callers must have tested it against this same snapshot.
void ExerciseContentPickerController::updateCourse(ExerciseContentPickerState state, int unitIndex, Course course)
{
    state.courseList[static_cast<std::size_t>(unitIndex)] = std::move(course);
    setState(platform::AsyncValue<ExerciseContentPickerState>::data(std::move(state)));
}

QCoro::Task<void> ExerciseContentPickerController::toggleUnit(int unitIndex)
{
    // Held for the whole coroutine, so the controller still exists when it resumes after the
    // await.
    auto self = retain();
    const auto current = currentValue();
    if (!current || !indexIn(unitIndex, current->courseList.size()))
        co_return;
    Course course = current->courseList[static_cast<std::size_t>(unitIndex)];
    // A partly chosen unit becomes fully chosen: with 2 of 5 words checked, a tap checks all 5 and
    // a second tap clears them.
    const bool target = course.checked != Course::kAll;
    for (auto &word : course.words)
        word.checked = target;
    course.checked = target ? Course::kAll : Course::kNone;
    // Decided before the unit is moved away below. If a load is already running, setting the mark
    // is enough, because the arriving words take it over.
    const bool load = target && course.words.empty() && !course.wordsLoading;
    // Published before loading starts: loadWords takes its own snapshot and would otherwise miss
    // the new mark.
    updateCourse(*current, unitIndex, std::move(course));
    if (load) {
        auto loading = loadWords(unitIndex);
        co_await std::move(loading);
    }
}

void ExerciseContentPickerController::toggleWord(int unitIndex, int wordIndex)
{
    const auto current = currentValue();
    if (!current || !indexIn(unitIndex, current->courseList.size()))
        return;
    Course course = current->courseList[static_cast<std::size_t>(unitIndex)];
    if (!indexIn(wordIndex, course.words.size()))
        return;
    auto &word = course.words[static_cast<std::size_t>(wordIndex)];
    word.checked = !word.checked;
    // Recomputed from the words, so unchecking one of three turns kAll into kSome, and unchecking
    // the last one gives kNone.
    course.checked = markOf(course.words);
    updateCourse(*current, unitIndex, std::move(course));
}

QCoro::Task<void> ExerciseContentPickerController::toggleExpand(int unitIndex)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !indexIn(unitIndex, current->courseList.size()))
        co_return;
    Course course = current->courseList[static_cast<std::size_t>(unitIndex)];
    // Closing keeps the words and their marks, so reopening a unit that has words needs no
    // request.
    if (course.expanded) {
        course.expanded = false;
        updateCourse(*current, unitIndex, std::move(course));
        co_return;
    }
    course.expanded = true;
    const bool load = course.words.empty() && !course.wordsLoading;
    updateCourse(*current, unitIndex, std::move(course));
    if (load) {
        auto loading = loadWords(unitIndex);
        co_await std::move(loading);
    }
}

// Publishes the loading flag, asks for the words, then applies the reply to a second snapshot. The
// flag is what stops toggleUnit and toggleExpand from starting another request for the same unit.
QCoro::Task<void> ExerciseContentPickerController::loadWords(int unitIndex)
{
    auto self = retain();
    const auto before = currentValue();
    if (!before || !indexIn(unitIndex, before->courseList.size()))
        co_return;
    Course loading = before->courseList[static_cast<std::size_t>(unitIndex)];
    loading.wordsLoading = true;
    // Read before the unit is moved into the state.
    const qint64 courseId = loading.courseId;
    updateCourse(*before, unitIndex, std::move(loading));
    const auto repository = repository_;
    // Stays unset when the request fails, which keeps a failure apart from a reply with no words.
    // The loading flag is cleared in both cases.
    std::optional<std::vector<WordsInfoBean>> listed;
    try {
        auto asking = repository->getWordsListByCourseId(courseId);
        listed = (co_await std::move(asking)).data;
    } catch (...) {
        // Silent: checking or opening the unit again retries.
    }
    // Applied to the state as it is now, so changes made meanwhile stay.
    const auto after = currentValue();
    // Checked again, because the controller may have been unmounted or its units replaced during
    // the wait.
    if (!after || !indexIn(unitIndex, after->courseList.size()))
        co_return;
    Course course = after->courseList[static_cast<std::size_t>(unitIndex)];
    course.wordsLoading = false;
    if (listed) {
        // Words take the unit's mark as it stands on arrival: a unit chosen while its words were
        // loading gets them all checked, one cleared meanwhile gets them all unchecked.
        course.words.clear();
        for (const auto &word : *listed)
            course.words.push_back({word.wordsBasicId.value_or(0), word.wordName.value_or(QString()),
                                    course.checked == Course::kAll});
    }
    updateCourse(*after, unitIndex, std::move(course));
}

ExerciseContentPickerActionResult ExerciseContentPickerController::openOrder(int orderType)
{
    auto current = currentValue();
    if (!current)
        return ExerciseContentPickerActionResult::empty();
    if (current->exerciseType == static_cast<qint64>(ExerciseContentPickerType::candyRush))
        return executeOrder(orderType);
    // Remembered until selectOrder() runs it or closeOrder() drops it.
    current->orderType = orderType;
    setState(platform::AsyncValue<ExerciseContentPickerState>::data(std::move(*current)));
    return ExerciseContentPickerActionResult::empty();
}

ExerciseContentPickerActionResult ExerciseContentPickerController::selectOrder(router::WordListSequence sequence)
{
    auto current = currentValue();
    if (!current)
        return ExerciseContentPickerActionResult::empty();
    // Read before it is reset and before the snapshot is moved away.
    const int orderType = current->orderType;
    current->sequenceType = sequence;
    current->orderType = 0;
    // The sequence must be in the state before executeOrder(), which takes a new snapshot and
    // builds the navigation from it.
    setState(platform::AsyncValue<ExerciseContentPickerState>::data(std::move(*current)));
    return orderType != 0 ? executeOrder(orderType) : ExerciseContentPickerActionResult::empty();
}

void ExerciseContentPickerController::closeOrder()
{
    auto current = currentValue();
    if (!current)
        return;
    current->orderType = 0;
    setState(platform::AsyncValue<ExerciseContentPickerState>::data(std::move(*current)));
}

// Ends in one of three ways: a message when there are no words to practise, a navigation record,
// or the empty result for an unknown order type or exercise.
ExerciseContentPickerActionResult ExerciseContentPickerController::executeOrder(int orderType) const
{
    const auto current = currentValue();
    if (!current)
        return ExerciseContentPickerActionResult::empty();
    std::optional<ExerciseContentPickerNavigation> navigation;
    switch (orderType) {
    case 3: {
        const auto ids = current->selectedWordIds();
        if (ids.empty())
            return message("请选择要学习的单词！");
        QStringList texts;
        for (const qint64 id : ids)
            texts.push_back(QString::number(id));
        // Written at once: the next page reads it when it opens.
        WordbookStudyStorage::setCheckedWordIds(texts);
        navigation = buildNavigation(router::FastSelectType::bookUnit, router::WordbookEntrySource::home);
        break;
    }
    case 1:
        if (current->userCollectNum == 0)
            return message("暂无单词");
        navigation = buildNavigation(router::FastSelectType::collect, router::WordbookEntrySource::modal);
        break;
    case 2:
        if (current->userWrongNum == 0)
            return message("暂无单词");
        navigation = buildNavigation(router::FastSelectType::wrong, router::WordbookEntrySource::modal);
        break;
    default:
        return ExerciseContentPickerActionResult::empty();
    }
    if (!navigation)
        return ExerciseContentPickerActionResult::empty();
    return {std::nullopt, navigation};
}

std::optional<ExerciseContentPickerNavigation>
ExerciseContentPickerController::buildNavigation(router::FastSelectType source,
                                                 router::WordbookEntrySource navType) const
{
    const auto current = currentValue();
    if (!current)
        return std::nullopt;
    // The state holds the exercise as a plain number from the route, so it may match no known
    // type; then nothing opens.
    const auto type = exerciseContentPickerTypeFromValue(current->exerciseType);
    if (!type) {
        core::AppLog::debug(QStringLiteral("ExerciseContentPickerController: no exercise of type %1")
                                .arg(current->exerciseType));
        return std::nullopt;
    }
    // Collected and wrong words do not belong to a unit, so their course id is 0.
    const bool ownWords = source == router::FastSelectType::collect || source == router::FastSelectType::wrong;
    return ExerciseContentPickerNavigation{*type,
                                           source,
                                           current->bookId,
                                           current->bookType,
                                           ownWords ? 0 : current->currentCourseId(),
                                           QString::number(current->reviewDay),
                                           navType,
                                           current->sequenceType,
                                           current->slsHome};
}

} // namespace movra::features::wordbook::exercise_content_picker
