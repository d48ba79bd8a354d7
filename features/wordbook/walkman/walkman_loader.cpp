/*
 * Fetches what the walkman needs from the repository and the settings store. loadList turns the
 * route parameters into exactly one repository request and hands back the reply's data, and
 * taskDaily sends its report the same way. The option functions are static and only convert
 * between the stored text and WalkmanOption, so they need no repository.
 */
#include "features/wordbook/walkman/walkman_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::walkman {
namespace {

using router::FastSelectType;
using WalkmanListReply = WalkmanRepositoryMixin::Playlist;

// The one request of the word source, started.
QCoro::Task<WalkmanListReply> walkmanListRequest(WordBookRepository &r, const router::WalkmanParams &p)
{
    const qint64 sequence = router::sequenceWireValue(p.sequenceType);
    // The home entry is tested before the select type and overrides it: the words are then the
    // checked ones, whatever selectType says.
    if (p.navType == router::WordbookEntrySource::home)
        return r.selectWordsWalkmanList(checkedExerciseWordIds(), sequence);
    // Without a default label the compiler can warn when a new select type has no request here.
    switch (p.selectType) {
    case FastSelectType::bookUnit:
        return r.bookUnitWalkmanListV2(p.courseId, p.bookId, p.wordsType);
    case FastSelectType::collect:
        return r.userCollectWordsWalkmanList(sequence, p.wordsType);
    case FastSelectType::selfBook:
        return r.userSelfUnitBookWalkmanList(p.selfBookId, p.unitId);
    case FastSelectType::review:
        return r.userReviewWordsWalkmanList(p.bookId, p.reviewDay);
    case FastSelectType::plan:
        return r.userBookPlanWordsWalkmanList(p.bookId, p.bookType);
    case FastSelectType::planReview:
        return r.userPlanReviewWordsWalkmanList(p.bookId, p.reviewDay, p.bookType);
    case FastSelectType::wrong:
        return r.userWrongWordsWalkmanList(sequence, p.wordsType);
    case FastSelectType::exam:
        return r.bookWordExamWalkmanList(p.bookId, p.wordsType, p.frequencyNumType, p.frequencyType);
    case FastSelectType::bookStudy:
        return r.getUserBookStudyWordsWalkmanList(p.bookId, p.wordsType);
    case FastSelectType::scene:
        // The self book wins when it is set: ids 7 and 12 ask for 7, while 0 and 12 ask for bookId
        // 12.
        return r.sceneBookWordsWalkmanList(p.selfBookId != 0 ? p.selfBookId : p.bookId);
    case FastSelectType::master:
        return r.userMasterWordsWalkmanSequenceList(sequence, p.wordsType);
    case FastSelectType::study:
        return r.userStudyWordsWalkmanSequenceList(sequence, p.wordsType);
    }
    // Reached only by a value outside the listed types. This is a plain function, so it throws at
    // the call, and loadList, being a coroutine, passes the exception on through its task.
    throw std::logic_error("WalkmanLoader: unknown word source");
}

} // namespace

WalkmanLoader::WalkmanLoader(std::shared_ptr<WordBookRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<Playlist> WalkmanLoader::loadList(router::WalkmanParams params) const
{
    // The copy lives in the coroutine's frame and keeps the repository alive during the wait, even
    // if the loader is gone by then. The parameters are taken by value for the same reason.
    const auto repository = repository_;
    auto request = walkmanListRequest(*repository, params);
    WalkmanListReply reply = co_await std::move(request);
    co_return std::move(reply.data);
}

WalkmanOption WalkmanLoader::loadOption() { return WalkmanOption::fromStoredText(WordbookStudyStorage::walkmanOption()); }

void WalkmanLoader::saveOption(const WalkmanOption &option)
{
    WordbookStudyStorage::setWalkmanOption(option.toStoredText());
}

QCoro::Task<void> WalkmanLoader::taskDaily() const
{
    // Held across the wait as in loadList, because the caller may drop the loader while the report
    // is under way.
    const auto repository = repository_;
    auto sending = repository->completeTaskDaily();
    co_await std::move(sending);
}

} // namespace movra::features::wordbook::walkman
