/*
 * Supplies the exercise picker's items and turns a chosen one into a page location. show() hands
 * the view the items allowed for the source, waits for the dialog to close, reads the result as an
 * item id and lets locationFor() build the location that is pushed. The id is the only link
 * between the item table and the switch in locationFor(), so both must change together.
 */
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"

#include "router/wordbook_params.h"
#include "shared/widgets/app_dialogs.h"

#include <QVariantList>

namespace movra::features::wordbook {

namespace {

// The table's order is the display order, and the export must stay last because itemsFor() removes
// it by position. It is built on the first call and then shared, so callers that alter the list
// work on a copy.
const std::vector<UnitTrainingItem> &unitTrainingAllItems()
{
    static const std::vector<UnitTrainingItem> items{
        {7, QStringLiteral("随身听"), QStringLiteral("assets/image/word-book/exercise/7.png"),
         router::WalkmanParams::path()},
        {1, QStringLiteral("报听写"), QStringLiteral("assets/image/word-book/exercise/1.png"),
         router::WordDictationParams::path()},
        {6, QStringLiteral("消消乐"), QStringLiteral("assets/image/word-book/exercise/9.png"),
         router::CandyRushParams::path()},
        {10, QStringLiteral("中英互译"), QStringLiteral("assets/image/word-book/exercise/2.png"),
         router::EnglishChineseSelectionParams::path()},
        {5, QStringLiteral("单词拼写"), QStringLiteral("assets/image/word-book/exercise/10.png"),
         router::SpellExerciseParams::path()},
        {13, QStringLiteral("朗读测评"), QStringLiteral("assets/image/word-book/exercise/13.png"),
         router::WordPronunciationAssessmentParams::path()},
        {UnitTrainingModal::kExportId, QStringLiteral("单词导出"),
         QStringLiteral("assets/image/word-book/exercise/8_mini.png"), router::VocabularyPdfExportRouteParams::path()},
    };
    return items;
}

// The source fields every exercise record shares.
template<typename Params>
Params unitTrainingParams(const UnitTrainingSource &source)
{
    // Works for any record with these field names. The source's numbers are passed on as they are
    // except `reviewDay`, which becomes text, 3 turning into "3"; fields that only some records
    // have are set by the caller.
    Params params;
    // A number that matches no FastSelectType falls back to bookStudy, so the exercise pages get a
    // valid enum value.
    params.selectType = router::fastSelectTypeFromValue(source.selectType).value_or(router::FastSelectType::bookStudy);
    params.bookId = source.bookId;
    params.bookType = source.bookType;
    params.wordsType = source.wordsType;
    params.courseId = source.courseId;
    params.selfBookId = source.selfBookId;
    params.unitId = source.unitId;
    params.reviewDay = QString::number(source.reviewDay);
    params.frequencyNumType = source.frequencyNumType;
    params.frequencyType = source.frequencyType;
    return params;
}

// The record supplies its own path, so a location can't be built from one page's fields and
// another page's path.
template<typename Params>
QString unitTrainingLocation(const Params &params)
{
    return params.toLocation(Params::path());
}

} // namespace

std::vector<UnitTrainingItem> UnitTrainingModal::itemsFor(qint64 selectType)
{
    std::vector<UnitTrainingItem> items = unitTrainingAllItems();
    const bool wordSetSource = selectType == static_cast<qint64>(router::FastSelectType::master)
                               || selectType == static_cast<qint64>(router::FastSelectType::study);
    // Drops the last entry, the export: these two sources get six items, all others seven.
    if (wordSetSource)
        items.pop_back();
    return items;
}

QString UnitTrainingModal::locationFor(int itemId, const UnitTrainingSource &source)
{
    switch (itemId) {
    // Built by hand because this record differs from the shared template: it takes `selectType`
    // unmapped, so an unknown number is passed on as it is, and both frequency fields as text.
    case kExportId: {
        router::VocabularyPdfExportRouteParams params;
        params.selectType = source.selectType;
        params.bookId = source.bookId;
        params.bookType = source.bookType;
        params.wordsType = source.wordsType;
        params.courseId = source.courseId;
        params.selfBookId = source.selfBookId;
        params.reviewDay = QString::number(source.reviewDay);
        params.frequencyNumType = QString::number(source.frequencyNumType);
        params.frequencyType = QString::number(source.frequencyType);
        params.unitId = source.unitId;
        return unitTrainingLocation(params);
    }
    case 7:
        return unitTrainingLocation(unitTrainingParams<router::WalkmanParams>(source));
    case 1: {
        auto params = unitTrainingParams<router::WordDictationParams>(source);
        params.wordsBasicId = 0;
        params.tabSelectIndex = 0;
        return unitTrainingLocation(params);
    }
    case 6: {
        auto params = unitTrainingParams<router::CandyRushParams>(source);
        params.slsHome = 0;
        return unitTrainingLocation(params);
    }
    case 10: {
        auto params = unitTrainingParams<router::EnglishChineseSelectionParams>(source);
        params.wordsBasicId = 0;
        params.slsHome = 0;
        return unitTrainingLocation(params);
    }
    case 5: {
        auto params = unitTrainingParams<router::SpellExerciseParams>(source);
        params.wordsBasicId = 0;
        params.tabSelectIndex = 0;
        return unitTrainingLocation(params);
    }
    case 13: {
        auto params = unitTrainingParams<router::WordPronunciationAssessmentParams>(source);
        params.wordsBasicId = 0;
        params.slsHome = 0;
        return unitTrainingLocation(params);
    }
    default:
        // An empty location tells show() that there is no page to push.
        return {};
    }
}

QUrl UnitTrainingModal::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordKit/presentation/widgets/qml/UnitTrainingModal.qml"));
}

// The view gets only what it draws plus the id it reports back; `route` stays out, since the
// location is built from the id and the source.
QVariantMap UnitTrainingModal::viewProperties(qint64 selectType)
{
    QVariantList items;
    for (const UnitTrainingItem &item : itemsFor(selectType))
        items.append(QVariantMap{{QStringLiteral("itemId"), item.id},
                                 {QStringLiteral("label"), item.label},
                                 {QStringLiteral("icon"), item.icon}});
    return {{QStringLiteral("items"), items}};
}

// `push` and `source` are taken by value so that they live in the coroutine's frame until the
// dialog closes, which may be long after the caller has returned.
QCoro::Task<void> UnitTrainingModal::show(WordbookPush push, UnitTrainingSource source)
{
    auto shown = shared::AppDialogs::show(viewUrl(), viewProperties(source.selectType),
                                          shared::DialogOptions{.barrierDismissible = true});
    const std::optional<QVariant> chosen = co_await std::move(shown);
    // No value means the picker closed without a choice; an empty `push` leaves no way to open a
    // page, so both end here.
    if (!chosen || !push)
        co_return;
    // A result that isn't a number converts to 0, which no item uses, so it yields an empty
    // location and nothing is pushed.
    const QString location = locationFor(chosen->toInt(), source);
    if (!location.isEmpty())
        push(location); // the page's own run; the picker is done
}

} // namespace movra::features::wordbook
