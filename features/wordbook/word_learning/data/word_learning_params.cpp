/*
 * Prepares the opening of the word-learning page. A factory builds the parameter record for a word
 * source, WordLearningPrefill::of builds the first word from data the caller already holds, and
 * WordLearningPage::push validates the record and attaches the prefill in its route form. On the
 * receiving side wordLearningPrefillOf turns that form back into beans. A bad record stops the
 * navigation, while an unusable prefill is only dropped.
 */
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/route_format_error.h"

#include "core/toast/app_toast.h"
#include "platform/json/json.h"

#include <stdexcept>

namespace movra::features::wordbook {

namespace {

// The common start of the factories: fields that a factory does not set afterwards keep the
// record's own defaults.
WordLearningParams wordLearningParamsOfType(WordLearningType type, qint64 wordsBasicId)
{
    WordLearningParams params;
    params.type = type;
    params.wordsBasicId = wordsBasicId;
    return params;
}

} // namespace

QString wordLearningTypeText(WordLearningType type)
{
    // The switch has no default branch, so a compiler can warn when a new enumerator lacks a name.
    // A value outside the enumerators would read as "textbook".
    const char *name = "textbook";
    switch (type) {
    case WordLearningType::textbook: name = "textbook"; break;
    case WordLearningType::unit: name = "unit"; break;
    case WordLearningType::collect: name = "collect"; break;
    case WordLearningType::selfBook: name = "selfBook"; break;
    case WordLearningType::singleWord: name = "singleWord"; break;
    case WordLearningType::review: name = "review"; break;
    case WordLearningType::plan: name = "plan"; break;
    case WordLearningType::planReview: name = "planReview"; break;
    case WordLearningType::wrong: name = "wrong"; break;
    case WordLearningType::exam: name = "exam"; break;
    case WordLearningType::studyRecord: name = "studyRecord"; break;
    case WordLearningType::master: name = "master"; break;
    case WordLearningType::study: name = "study"; break;
    }
    return QStringLiteral("WordLearningType.") + QString::fromLatin1(name);
}

WordLearningParams WordLearningParamsFactory::unit(qint64 bookId, qint64 courseId, QString unitTitle,
                                                   qint64 wordsBasicId, qint64 wordsType)
{
    auto params = wordLearningParamsOfType(WordLearningType::unit, wordsBasicId);
    params.bookId = bookId;
    params.courseId = courseId;
    params.unitTitle = std::move(unitTitle);
    params.wordsType = wordsType;
    return params;
}

WordLearningParams WordLearningParamsFactory::review(qint64 bookId, qint64 studyDay, qint64 wordsBasicId)
{
    auto params = wordLearningParamsOfType(WordLearningType::review, wordsBasicId);
    params.bookId = bookId;
    params.studyDay = studyDay;
    // This source takes no title from the caller, so the fixed text stands in the record.
    params.unitTitle = QStringLiteral("单元复习");
    return params;
}

WordLearningParams WordLearningParamsFactory::plan(qint64 bookId, qint64 bookType, qint64 wordsBasicId)
{
    auto params = wordLearningParamsOfType(WordLearningType::plan, wordsBasicId);
    params.bookId = bookId;
    params.bookType = bookType;
    params.unitTitle = QStringLiteral("计划学习");
    return params;
}

WordLearningParams WordLearningParamsFactory::planReview(qint64 bookId, qint64 bookType, qint64 studyDay,
                                                         qint64 wordsBasicId)
{
    auto params = wordLearningParamsOfType(WordLearningType::planReview, wordsBasicId);
    params.bookId = bookId;
    params.bookType = bookType;
    // Both bookType and studyDay are set here, while plan sets only the first and review only the
    // second.
    params.studyDay = studyDay;
    params.unitTitle = QStringLiteral("计划复习");
    return params;
}

WordLearningParams WordLearningParamsFactory::studyRecord(qint64 bookId, QString unitTitle, qint64 wordsBasicId,
                                                          qint64 wordsType)
{
    auto params = wordLearningParamsOfType(WordLearningType::studyRecord, wordsBasicId);
    params.bookId = bookId;
    params.unitTitle = std::move(unitTitle);
    params.wordsType = wordsType;
    return params;
}

WordLearningParams WordLearningParamsFactory::exam(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType,
                                                   qint64 wordsBasicId, qint64 wordsType)
{
    auto params = wordLearningParamsOfType(WordLearningType::exam, wordsBasicId);
    params.bookId = bookId;
    params.frequencyNumType = frequencyNumType;
    params.frequencyType = frequencyType;
    params.unitTitle = QStringLiteral("考频列表");
    params.wordsType = wordsType;
    return params;
}

WordLearningParams WordLearningParamsFactory::selfBook(qint64 bookId, QString unitTitle, qint64 unitId,
                                                       qint64 wordsBasicId)
{
    auto params = wordLearningParamsOfType(WordLearningType::selfBook, wordsBasicId);
    params.bookId = bookId;
    params.unitTitle = std::move(unitTitle);
    params.unitId = unitId;
    // The signature has no wordsType, so the value is fixed here; singleWord does the same.
    params.wordsType = 1;
    return params;
}

// Here bookId comes last and defaults to 0, unlike in the factories that take it first. Both ids
// are qint64, so swapped arguments still compile.
WordLearningParams WordLearningParamsFactory::singleWord(QString unitTitle, qint64 wordsBasicId, qint64 bookId)
{
    auto params = wordLearningParamsOfType(WordLearningType::singleWord, wordsBasicId);
    params.bookId = bookId;
    params.unitTitle = std::move(unitTitle);
    params.wordsType = 1;
    return params;
}

WordLearningParams WordLearningParamsFactory::filteredList(QString unitTitle, WordLearningType type,
                                                           qint64 wordsBasicId, qint64 wordsType)
{
    // The accepted sources are listed by name, so a newly added type is refused until it gets a
    // case here. The check runs before the record is built.
    switch (type) {
    case WordLearningType::collect:
    case WordLearningType::wrong:
    case WordLearningType::master:
    case WordLearningType::study:
        break;
    default:
        // For WordLearningType::unit the message ends in "WordLearningType.unit".
        throw std::invalid_argument(QStringLiteral("Invalid argument (type): 不是筛选词表来源: %1")
                                        .arg(wordLearningTypeText(type))
                                        .toStdString());
    }
    // No book id is taken, so bookId keeps the record's default for these lists.
    auto params = wordLearningParamsOfType(type, wordsBasicId);
    params.unitTitle = std::move(unitTitle);
    params.wordsType = wordsType;
    return params;
}

std::optional<WordLearningPrefill>
WordLearningPrefill::of(const std::optional<std::vector<shared::WordsSyllableSplitDataBean>> &syllables,
                        qint64 tabsIndex, std::vector<WordTabBean> tabsList, const std::optional<QString> &wordName,
                        const std::optional<QString> &phonetic, const std::optional<QStringList> &translations,
                        const std::optional<QString> &audioUrl, qint64 wordId, std::optional<qint64> collectStatus,
                        std::optional<qint64> masterStatus)
{
    // The callers that turn an absent id into 0 rely on this test to get no prefill. tabsIndex is
    // not checked against tabsList here; that is left to the caller.
    if (wordId < 1 || !wordName || wordName->isEmpty())
        return std::nullopt;
    WordLearningPrefill prefill;
    prefill.tabsIndex = tabsIndex;
    prefill.tabsList = std::move(tabsList);
    BookUnitWordBean &word = prefill.word;
    word.autoId = wordId;
    word.wordName = wordName;
    // The phonetic and the audio address go into the En fields only, and this function leaves the
    // Us ones absent.
    word.wordSymbolEn = phonetic;
    word.wordVoiceEn = audioUrl;
    word.wordBookTranslateList = translations;
    word.collectStatus = collectStatus;
    word.masterStatus = masterStatus;
    // Absent and empty pieces are treated alike: the word then has no enSyllableSplitData at all.
    if (syllables && !syllables->empty()) {
        BookUnitWordsSyllableDataBean split;
        // The list is itself optional, so it must be given a value before push_back can reach it
        // through the arrow.
        split.letterSplitDataList.emplace();
        // The source and target pieces are different types, so the fields are copied one by one; a
        // field added to both must be added here too.
        for (const auto &piece : *syllables) {
            BookUnitWordsSyllableSplitDataBean syllable;
            syllable.letterSymbol = piece.letterSymbol;
            syllable.letterVoice = piece.letterVoice;
            syllable.wordsLetter = piece.wordsLetter;
            syllable.wordsSymbolColor = piece.wordsSymbolColor;
            split.letterSplitDataList->push_back(std::move(syllable));
        }
        word.enSyllableSplitData = std::move(split);
    }
    return prefill;
}

// The tabs keep their order, so tabsIndex means the same before and after the conversion. A field
// missing from a bean's map form would be lost on the way to fromRoute.
router::WordLearningPrefill WordLearningPrefill::toRoute() const
{
    router::WordLearningPrefill route;
    route.tabsIndex = tabsIndex;
    for (const WordTabBean &tab : tabsList)
        route.tabsList.append(tab.toVariantMap());
    route.word = word.toVariantMap();
    return route;
}

WordLearningPrefill WordLearningPrefill::fromRoute(const router::WordLearningPrefill &route)
{
    WordLearningPrefill prefill;
    prefill.tabsIndex = route.tabsIndex;
    // One tab that does not read throws out of the loop, so a prefill is restored as a whole or
    // not at all.
    for (const QVariant &tab : route.tabsList)
        prefill.tabsList.push_back(WordTabBean::fromJson(platform::variantToJson(tab)));
    prefill.word = BookUnitWordBean::fromJson(platform::variantToJson(route.word));
    return prefill;
}

std::optional<WordLearningPrefill> wordLearningPrefillOf(const WordLearningParams &params)
{
    if (!params.prefill)
        return std::nullopt;
    // Any standard exception from the conversion counts as no prefill, so callers need not handle
    // a malformed one.
    try {
        return WordLearningPrefill::fromRoute(*params.prefill);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString WordLearningPage::invalidParamsToast()
{
    return QStringLiteral("单词或教材信息异常，请刷新后重试");
}

// The record and prefill are taken by value, so they live in the coroutine's frame across the
// suspension. The router is only referenced and must outlive the returned task.
QCoro::Task<QVariant> WordLearningPage::push(platform::Router &router, WordLearningParams params,
                                             std::optional<WordLearningPrefill> prefill)
{
    try {
        params.validate();
    } catch (const router::RouteFormatError &) {
        core::AppToast::show(invalidParamsToast());
        co_return QVariant();
    }
    // An absent autoId never equals the id being opened. A prefill for word 12 is dropped when the
    // record opens word 15, so the page does not start on the wrong word.
    if (prefill && prefill->word.autoId == params.wordsBasicId)
        params.prefill = prefill->toRoute();
    else
        params.prefill.reset();
    // The push is called on the frame's own copy of the record, which stays alive until the
    // awaited result arrives.
    auto pushing = params.push(router);
    co_return co_await std::move(pushing);
}

} // namespace movra::features::wordbook
