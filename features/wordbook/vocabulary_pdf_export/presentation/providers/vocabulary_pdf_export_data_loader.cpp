/*
 * Picks the preview request by the route's selectType, builds its body from the route, the book
 * and the checked ids, and turns the reply into word rows. Each case leaves its repository task in
 * one shared optional, and the single co_await below the switch waits for it, so the reply is
 * handled in one place. A required value that is missing throws while the body is being built,
 * before the repository is called. positive and showPhoneticOf also serve the export generator, so
 * preview and export check ids and read the phonetic choice alike.
 */
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_data_loader.h"

#include "router/route_query_utils.h"

#include <utility>

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace {

constexpr auto kNormal = VocabularyPdfSettingType::normal;
constexpr auto kAll = VocabularyPdfType::all;

} // namespace

// The name goes into the error, so callers pass the name of the source value and not of the body
// field: case 4 fills bookId but reports selfBookId.
qint64 positive(qint64 value, const char *name)
{
    return router::requiredPositiveRequestId(value, QString::fromLatin1(name));
}

std::optional<bool> showPhoneticOf(const QString &phonetic)
{
    bool ok = false;
    const qint64 value = phonetic.toLongLong(&ok);
    // Text that is no integer, or one beyond 64 bits, leaves the choice unset, which differs from
    // false: "0" gives false, "1" and even "-1" give true, "abc" gives none.
    if (!ok)
        return std::nullopt;
    return value != 0;
}

// Shares ownership of the repository; fetch calls through the pointer without a check, so it must
// not be null.
VocabularyPdfExportDataLoader::VocabularyPdfExportDataLoader(std::shared_ptr<VocabularyPdfExportRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<std::vector<WordPdfData>>
VocabularyPdfExportDataLoader::fetch(qint64 bookId, std::vector<qint64> checkedWordIds,
                                     router::VocabularyPdfExportRouteParams params, QString phonetic,
                                     qint64 bookType) const
{
    // The coroutine frame holds its own reference, so the repository outlives the wait even if
    // this loader is destroyed meanwhile.
    const auto repository = repository_;
    // A task cannot be assigned from branches that return early, so it starts empty; every case
    // that reaches the co_await must have filled it.
    std::optional<QCoro::Task<core::DataResponse<PdfDataBean>>> asking;
    switch (params.selectType) {
    // The entry decides the body: a modal route previews a course by its required courseId, any
    // other one sends the checked ids. There selfBookId goes out unchecked, and this is the one
    // preview body that carries the phonetic choice.
    case 2:
        if (params.navType == router::WordbookEntrySource::modal) {
            CreateBookCoursePdfParams body{.courseId = positive(params.courseId, "courseId"),
                                           .settingType = kNormal,
                                           .pdfType = kAll};
            asking = repository->getCoursePdfDataList(std::move(body));
        } else {
            CreateSelectWordsPdfParams body{.bookId = params.selfBookId,
                                            .settingType = kNormal,
                                            .pdfType = kAll,
                                            .showPhonetic = showPhoneticOf(phonetic),
                                            .wordsBasicIdList = std::move(checkedWordIds),
                                            .sequenceType = params.sequenceType};
            asking = repository->getSelectWordsPdfDataList(std::move(body));
        }
        break;
    case 3:
        asking = repository->getCollectPdfDataList({.settingType = kNormal, .pdfType = kAll});
        break;
    case 4: {
        CreateUserSelfBookPdfParams body{.bookId = positive(params.selfBookId, "selfBookId"),
                                         .settingType = kNormal,
                                         .pdfType = kAll,
                                         .unitId = params.unitId};
        asking = repository->getSelfBookPdfDataList(std::move(body));
        break;
    }
    // From here the book is mostly the bookId argument; cases 4 and 15 take the route's selfBookId
    // instead.
    case 6: {
        CreateUserReviewPdfParams body{.bookId = positive(bookId, "bookId"),
                                       .studyDay = router::requiredRequestText(params.reviewDay),
                                       .settingType = kNormal,
                                       .pdfType = kAll};
        asking = repository->getUserReviewPdfDataList(std::move(body));
        break;
    }
    case 7: {
        CreateBookPlanPdfParams body{.bookId = positive(bookId, "bookId"),
                                     .bookType = positive(bookType, "bookType"),
                                     .settingType = kNormal,
                                     .pdfType = kAll};
        asking = repository->getBookPlanPdfDataList(std::move(body));
        break;
    }
    case 8: {
        // Three values are required here, and any one of them missing stops the request.
        CreatePlanReviewPdfParams body{.bookId = positive(bookId, "bookId"),
                                       .bookType = positive(bookType, "bookType"),
                                       .studyDay = router::requiredRequestText(params.reviewDay),
                                       .settingType = kNormal,
                                       .pdfType = kAll};
        asking = repository->getPlanReviewPdfDataList(std::move(body));
        break;
    }
    case 9:
        asking = repository->getWrongPdfDataList({.settingType = kNormal, .pdfType = kAll});
        break;
    case 10: {
        // Only the book is checked; the two frequency values are passed on as the route holds
        // them.
        CreateBookWordExamPdfParams body{.bookId = positive(bookId, "bookId"),
                                         .frequencyNumType = params.frequencyNumType,
                                         .frequencyType = params.frequencyType,
                                         .settingType = kNormal,
                                         .pdfType = kAll};
        asking = repository->getWordExamPdfDataList(std::move(body));
        break;
    }
    case 11: {
        CreateBookStudyPdfParams body{.bookId = positive(bookId, "bookId"),
                                      .settingType = kNormal,
                                      .pdfType = kAll,
                                      .wordsType = params.wordsType};
        asking = repository->getStudyPdfDataList(std::move(body));
        break;
    }
    case 15: {
        CreateSceneBookPdfParams body{.bookId = positive(params.selfBookId, "selfBookId"),
                                      .settingType = kNormal,
                                      .pdfType = kAll,
                                      .wordsType = params.wordsType};
        asking = repository->selectSceneBookPdfDataList(std::move(body));
        break;
    }
    // Returns before the empty optional could be dereferenced. selectType 12 also ends here: it
    // can be exported, but its preview has no rows.
    default:
        co_return std::vector<WordPdfData>{};
    }
    auto reply = co_await std::move(*asking);
    // A reply without a list counts as an empty one, so callers need not tell the two apart.
    co_return reply.data.dataList.value_or(std::vector<WordPdfData>{});
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
