/*
 * Requests for articles written from a set of words, and the word lists those articles can be
 * built from. Each method builds its parameters, sends a single request through the helpers
 * inherited from WordBookApi and returns the parsed response. The class adds no fields, so the
 * methods share no state and need no fixed order of calls. They are virtual, so a subclass can
 * replace single requests. Two small helpers keep the treatment of absent ids and the body of the
 * two generation requests the same.
 */
#include "features/wordbook/data/repositories/words_writing_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;

namespace {

// Tests whether a value is present, not whether it is zero: an optional holding 0 gives 0, and
// only an empty one gives null. In a body the null stays as the value of its key; in a query the
// key is left out.
Json writingOptionalId(std::optional<qint64> value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Both generation requests use this body, so they differ only in their path. The designated
// initializers must follow the order in which CreateWordsWritingParams declares its members, which
// is why courseId comes last here though it is the first argument.
Json createWritingBody(std::optional<qint64> courseId, qint64 listType, qint64 theme, qint64 wordLimit,
                std::vector<qint64> wordsId)
{
    return CreateWordsWritingParams{.listType = listType,
                                    .theme = theme,
                                    .wordLimit = wordLimit,
                                    .wordsId = std::move(wordsId),
                                    .courseId = courseId}
        .toJson();
}

} // namespace

// The arguments run course first, then list type. Without a course the body still has the courseId
// key, with null as its value.
QCoro::Task<core::ListResponse<WordsWritingListBean>>
WordsWritingRepositoryMixin::getWordsWritingList(std::optional<qint64> courseId, qint64 listType)
{
    return postList<WordsWritingListBean>(QStringLiteral("userWordsWriting/wordsWritingList"),
                                          Json{{"listType", listType}, {"courseId", writingOptionalId(courseId)}});
}

QCoro::Task<core::DataResponse<WordsWritingConfigBean>> WordsWritingRepositoryMixin::getWordsWritingConfig()
{
    return getData<WordsWritingConfigBean>(QStringLiteral("userWordsWriting/getWordsWritingConfig"));
}

// Leaves the absent course to WordsWritingInfoParams and its toJson, where getWordsWritingList
// writes the null itself. A change to writingOptionalId doesn't affect this request.
QCoro::Task<WordsWritingRepositoryMixin::Article>
WordsWritingRepositoryMixin::getWordsWritingInfo(std::optional<qint64> courseId, qint64 listType)
{
    return postData<WordWritingArticleBean>(QStringLiteral("userWordsWriting/getWordsWritingInfo"),
                                            WordsWritingInfoParams{.listType = listType, .courseId = courseId}.toJson());
}

// The optional lets a caller ask without an id, in which case the request goes out with no writeId
// at all.
QCoro::Task<WordsWritingRepositoryMixin::Article>
WordsWritingRepositoryMixin::getWordsWritingInfoById(std::optional<qint64> writeId)
{
    return getData<WordWritingArticleBean>(QStringLiteral("userWordsWriting/getWordsWritingInfoById"),
                                           {{QStringLiteral("writeId"), writingOptionalId(writeId)}});
}

// Expects a course id, not an article id. Both are optional qint64 values and both methods return
// an Article, so mixing it up with getWordsWritingInfoById compiles.
QCoro::Task<WordsWritingRepositoryMixin::Article>
WordsWritingRepositoryMixin::getCourseWordsWritingInfoById(std::optional<qint64> courseId)
{
    return getData<WordWritingArticleBean>(QStringLiteral("userWordsWriting/getCourseWordsWritingInfoById"),
                                           {{QStringLiteral("courseId"), writingOptionalId(courseId)}});
}

// wordsId is taken by value and moved through to the params, so a caller that no longer needs its
// list can move it in and avoid a copy. An empty list isn't rejected here.
QCoro::Task<core::ResponseBase> WordsWritingRepositoryMixin::createWordsWriting(std::optional<qint64> courseId,
                                                                                qint64 listType, qint64 theme,
                                                                                qint64 wordLimit,
                                                                                std::vector<qint64> wordsId)
{
    return postBase(QStringLiteral("userWordsWriting/createWordsWriting"),
                    createWritingBody(courseId, listType, theme, wordLimit, std::move(wordsId)));
}

// Takes the same arguments as createWordsWriting; the caller decides whether this is a first or a
// further article, as nothing here checks for an existing one.
QCoro::Task<core::ResponseBase> WordsWritingRepositoryMixin::createMoreWordsWriting(std::optional<qint64> courseId,
                                                                                    qint64 listType, qint64 theme,
                                                                                    qint64 wordLimit,
                                                                                    std::vector<qint64> wordsId)
{
    return postBase(QStringLiteral("userWordsWriting/createMoreWordsWriting"),
                    createWritingBody(courseId, listType, theme, wordLimit, std::move(wordsId)));
}

QCoro::Task<core::ResponseBase> WordsWritingRepositoryMixin::deleteWordsWritingInfoById(qint64 writeId)
{
    platform::QueryParams query{{QStringLiteral("writeId"), Json(writeId)}};
    auto asking = getObject(QStringLiteral("userWordsWriting/deleteWordsWritingInfoById"), std::move(query));
    // Awaiting consumes the task, so it can't be awaited again. The envelope is then reduced to a
    // ResponseBase, as in WordBookRepository::addSelfBook.
    const Json envelope = co_await std::move(asking);
    co_return core::ResponseBase::fromJson(envelope);
}

QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::getBookUnitWordWritingList(qint64 bookId, qint64 courseId, qint64 wordsType)
{
    return postList<WordWritingBean>(QStringLiteral("bookV2/getBookUnitWordWritingList"),
                                     Json{{"bookId", bookId}, {"courseId", courseId}, {"wordsType", wordsType}});
}

// Called without an argument it uses the default from the header, nullopt, and the request carries
// no wordsType.
QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::getUserCollectWordWritingList(std::optional<qint64> wordsType)
{
    return getList<WordWritingBean>(QStringLiteral("userCollectWordV2/getUserCollectWordWritingList"),
                                    {{QStringLiteral("wordsType"), writingOptionalId(wordsType)}});
}

QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::userSelfUnitBookWordWritingList(qint64 bookId, qint64 unitId)
{
    return postList<WordWritingBean>(QStringLiteral("userSelfBookV2/userSelfBookWordWritingList"),
                                     Json{{"bookId", bookId}, {"unitId", unitId}});
}

// Selects by book and study day only; the plan review list further down also needs the book type
// and asks another endpoint.
QCoro::Task<WordsWritingRepositoryMixin::WordList> WordsWritingRepositoryMixin::userReviewWordWritingList(qint64 bookId,
                                                                                                        qint64 studyDay)
{
    return postList<WordWritingBean>(QStringLiteral("userDailyLearn/userReviewWordWritingList"),
                                     Json{{"bookId", bookId}, {"studyDay", studyDay}});
}

QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::userBookPlanWordWritingList(qint64 bookId, qint64 bookType)
{
    return postList<WordWritingBean>(QStringLiteral("userBookPlan/userBookPlanWordWritingList"),
                                     Json{{"bookId", bookId}, {"bookType", bookType}});
}

// Book type comes before study day here, the reverse of
// WordBookRepository::getUserPlanReviewDetailTopList. Both are qint64, so only care at the call
// keeps them apart.
QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::userPlanReviewWordWritingList(qint64 bookId, qint64 bookType, qint64 studyDay)
{
    return postList<WordWritingBean>(QStringLiteral("userBookPlanReview/userPlanReviewWordWritingList"),
                                     Json{{"bookId", bookId}, {"bookType", bookType}, {"studyDay", studyDay}});
}

// An absent type drops the key from the query, while an optional holding 0 sends wordsType 0; the
// two are different requests.
QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::userWrongWordWritingList(std::optional<qint64> wordsType)
{
    return getList<WordWritingBean>(QStringLiteral("userWrongWord/userWrongWordWritingList"),
                                    {{QStringLiteral("wordsType"), writingOptionalId(wordsType)}});
}

// Takes the filter of WordBookRepository::getBookWordExamDetailTopList in the same order, so the
// same four values can be handed to both.
QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::bookWordExamWordWritingList(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType,
                                                         qint64 wordsType)
{
    return postList<WordWritingBean>(QStringLiteral("wordExam/bookWordExamWordWritingList"),
                                     Json{{"bookId", bookId},
                                          {"frequencyNumType", frequencyNumType},
                                          {"frequencyType", frequencyType},
                                          {"wordsType", wordsType}});
}

// The book and words type match those of WordBookRepository::getBookStudyWordsDetailTopList. Both
// are required here, unlike the optional type of the collected and wrong words.
QCoro::Task<WordsWritingRepositoryMixin::WordList>
WordsWritingRepositoryMixin::userBookStudyWordWritingList(qint64 bookId, qint64 wordsType)
{
    return postList<WordWritingBean>(QStringLiteral("bookStudy/userBookStudyWordWritingList"),
                                     Json{{"bookId", bookId}, {"wordsType", wordsType}});
}

} // namespace movra::features::wordbook
