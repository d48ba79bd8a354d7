/*
 * Turns the three filter texts into one Choice, picks the create request by the route's selectType
 * and returns the address from its reply. withChoice stamps the Choice onto the bodies of word
 * lists, so a case only fills in what identifies its source. As in the preview loader, each case
 * leaves its task in a shared optional that is awaited once after the switch. Checks run while a
 * body is built, so a missing required value throws before the repository is called.
 */
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_generator.h"

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_data_loader.h"

#include "router/route_query_utils.h"

#include <utility>

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace {

// The choices every create body of a word list carries.
struct Choice
{
    // All three are optional, so a choice that could not be read travels as unset and not as some
    // default.
    std::optional<VocabularyPdfSettingType> settingType;
    std::optional<VocabularyPdfType> pdfType;
    std::optional<bool> showPhonetic;
};

// Works for any body with these three members. It overwrites them, so a case must not set them
// itself; the fields it did set are kept.
template<class Body>
Body withChoice(Body body, const Choice &choice)
{
    body.settingType = choice.settingType;
    body.pdfType = choice.pdfType;
    body.showPhonetic = choice.showPhonetic;
    return body;
}

} // namespace

// Shares ownership of the repository, which generate uses without a null check.
VocabularyPdfExportGenerator::VocabularyPdfExportGenerator(std::shared_ptr<VocabularyPdfExportRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<QString> VocabularyPdfExportGenerator::generate(qint64 bookId, std::vector<WordPdfData> rows,
                                                            router::VocabularyPdfExportRouteParams params,
                                                            QString pdfType, QString phonetic, QString settingType,
                                                            qint64 bookType) const
{
    // Held by the coroutine frame, so the repository stays alive during the wait even if the
    // generator goes away.
    const auto repository = repository_;
    const Choice choice{vocabularyPdfSettingTypeFromWireValue(settingType), vocabularyPdfTypeFromWireValue(pdfType),
                        showPhoneticOf(phonetic)};
    // Every case must fill this or leave the function, since it is dereferenced after the switch
    // without a test.
    std::optional<QCoro::Task<core::DataResponse<ExportPdfBean>>> asking;
    switch (params.selectType) {
    case 2:
        if (params.navType == router::WordbookEntrySource::modal) {
            auto body = withChoice(CreateBookCoursePdfParams{.courseId = positive(params.courseId, "courseId")}, choice);
            asking = repository->createBookCoursePdfNew(std::move(body));
        } else {
            // The export names its words by the ids of the rows handed in, in their order and with
            // duplicates kept. Rows without an id are skipped: ids 7, none, 9 send 7 and 9.
            std::vector<qint64> ids;
            for (const auto &row : rows) {
                if (row.wordsBasicId)
                    ids.push_back(*row.wordsBasicId);
            }
            auto body = withChoice(CreateSelectWordsPdfParams{.bookId = params.selfBookId}, choice);
            body.wordsBasicIdList = std::move(ids);
            asking = repository->createSelectWordsPdfnew(std::move(body));
        }
        break;
    case 3:
        asking = repository->createUserCollectPdf(withChoice(CreateUserCollectPdfParams{}, choice));
        break;
    case 4: {
        // unitId is set afterwards and unchecked, so only the book itself is required.
        auto body = withChoice(CreateUserSelfBookPdfParams{.bookId = positive(params.selfBookId, "selfBookId")}, choice);
        body.unitId = params.unitId;
        asking = repository->createUserSelfBookPdf(std::move(body));
        break;
    }
    case 6: {
        auto body = withChoice(CreateUserReviewPdfParams{.bookId = positive(bookId, "bookId"),
                                                         .studyDay = router::requiredRequestText(params.reviewDay)},
                               choice);
        asking = repository->createUserReviewPdf(std::move(body));
        break;
    }
    case 7: {
        auto body = withChoice(
            CreateBookPlanPdfParams{.bookId = positive(bookId, "bookId"), .bookType = positive(bookType, "bookType")},
            choice);
        // The day is passed on as it is; cases 6 and 8 require it and throw without one.
        body.studyDay = params.reviewDay;
        asking = repository->createUserBookPlanPdf(std::move(body));
        break;
    }
    case 8: {
        auto body = withChoice(CreatePlanReviewPdfParams{.bookId = positive(bookId, "bookId"),
                                                         .bookType = positive(bookType, "bookType"),
                                                         .studyDay = router::requiredRequestText(params.reviewDay)},
                               choice);
        asking = repository->createUserPlanReviewPdf(std::move(body));
        break;
    }
    case 9:
        asking = repository->createUserWrongPdfUrl(withChoice(CreateUserWrongPdfParams{}, choice));
        break;
    case 10: {
        auto body = withChoice(CreateBookWordExamPdfParams{.bookId = positive(bookId, "bookId"),
                                                           .frequencyNumType = params.frequencyNumType,
                                                           .frequencyType = params.frequencyType},
                               choice);
        asking = repository->createBookWordExamPdfUrl(std::move(body));
        break;
    }
    case 11: {
        // Besides the book nothing is required: the frequency values and wordsType go out as the
        // route holds them.
        auto body = withChoice(CreateBookStudyPdfParams{.bookId = positive(bookId, "bookId"),
                                                        .frequencyNumType = params.frequencyNumType,
                                                        .frequencyType = params.frequencyType},
                               choice);
        body.wordsType = params.wordsType;
        asking = repository->createBookStudyPdfUrl(std::move(body));
        break;
    }
    // This body skips withChoice, so the chosen setting, template and phonetic option have no
    // effect on this export.
    case 12: {
        // Every article kind is sent as it came, 0 (custom) included.
        CreateWordWritingPdfParams body{.courseTestArticle = params.courseTestArticle,
                                        .writingId = positive(params.writingId, "writingId"),
                                        .type = QStringLiteral("1")};
        asking = repository->createWordWritingPdfUrl(std::move(body));
        break;
    }
    case 15: {
        // The book comes from the route's selfBookId, so the bookId argument plays no part here.
        auto body = withChoice(CreateSceneBookPdfParams{.bookId = positive(params.selfBookId, "selfBookId")}, choice);
        body.wordsType = params.wordsType;
        asking = repository->createSceneBookPdfUrl(std::move(body));
        break;
    }
    default:
        // Thrown inside the coroutine, so the caller sees it when awaiting the task and not at the
        // call itself.
        throw router::RequestParameterError(QStringLiteral("未知 selectType: ") + QString::number(params.selectType));
    }
    auto reply = co_await std::move(*asking);
    // A missing address does not throw here, so the caller has to test for empty text.
    co_return reply.data.pdfUrl.value_or(QString());
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
