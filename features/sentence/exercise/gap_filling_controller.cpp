/*
 * Holds the answering rules of the gap fill. build() loads the sentences and puts the cursor on
 * the first blank of sentence 0. Each later change takes a copy from currentValue(), edits it and
 * hands it to publish(), so listeners see whole states only. The current sentence index is kept
 * apart, in selection_, and cursorIndex must be recomputed whenever that index moves;
 * swiperSentenceChange() does both.
 */
#include "features/sentence/exercise/gap_filling_controller.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/toast/app_toast.h"

#include <QHash>
#include <QRegularExpression>

std::size_t std::hash<movra::router::GapFillingDictionShortParams>::operator()(
    const movra::router::GapFillingDictionShortParams &params) const noexcept
{
    // Lets the record serve as the provider family's key: equal records hash alike and so reach
    // the same controller.
    return qHashMulti(0, params.unitId, params.bookId, params.pageId, int(params.dataType));
}

namespace movra::features::sentence::exercise {

using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;

int firstOpenBlank(const std::vector<UnitSentenceInfoBean> &sentences, int index)
{
    // A bad index, a missing word list and a fully answered sentence all give -1. With underLine
    // values 0, 1, 1 the result is 1, and 2 once word 1 is answered.
    if (index < 0 || index >= int(sentences.size()))
        return -1;
    const auto &words = sentences[std::size_t(index)].wordList;
    if (!words)
        return -1;
    for (int i = 0; i < int(words->size()); ++i)
        if ((*words)[std::size_t(i)].underLine == 1)
            return i;
    return -1;
}

std::optional<GapWordParts> gapWordParts(const QString &word)
{
    // The core is matched lazily, but the tail admits no letter or digit, so the core has to
    // stretch to the last one: "(don't)," splits into "(", "don't" and "),". The dot option keeps
    // a line break inside a word from failing the match.
    static const QRegularExpression pattern(QStringLiteral("^([^A-Za-z0-9]*)(.*?[A-Za-z0-9])([^A-Za-z0-9]*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(word);
    if (!match.hasMatch())
        return std::nullopt;
    return GapWordParts{match.captured(1), match.captured(2), match.captured(3)};
}

GapFillingDictionShortController::GapFillingDictionShortController(router::GapFillingDictionShortParams params)
    : params_(std::move(params)), selection_(std::make_unique<shared::SingleLevelSelectionController>())
{
}

QCoro::Task<GapFillingDictionShortState> GapFillingDictionShortController::build()
{
    const auto repository = ref().watch(textbookRepositoryProvider);
    const bool ownBook = params_.dataType == router::SentenceContentSource::selfCreated;
    TextbookRepository::Data<UnitSentenceDigWordsResultBean> reply;
    // Both sources are asked by pageId; dataType only picks the call. An exception from either
    // leaves build() before selection_ is touched.
    if (ownBook)
        reply = co_await repository->getBookPageSentenceDigWords(params_.pageId);
    else
        reply = co_await repository->getUnitSentenceDigWords(params_.pageId);
    GapFillingDictionShortState state;
    state.sentences = reply.data.data.value_or(std::vector<UnitSentenceInfoBean>{});
    // The length is set first so that select(0) works on the new list's range.
    selection_->setLength(int(state.sentences.size()));
    selection_->select(0);
    state.cursorIndex = firstOpenBlank(state.sentences, 0);
    co_return state;
}

std::optional<GapFillingDictionShortState> GapFillingDictionShortController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    // A value still present during a reload or beside an error is refused too, so no edit is based
    // on outdated sentences.
    if (!current.hasValue() || current.isLoading() || current.hasError())
        return std::nullopt;
    return current.value();
}

void GapFillingDictionShortController::publish(GapFillingDictionShortState state)
{
    setState(platform::AsyncValue<GapFillingDictionShortState>::data(std::move(state)));
}

GapFillingAnswerResult GapFillingDictionShortController::selectOptions(const QString &option, int optionIndex)
{
    auto current = currentValue();
    if (!current || current->sentences.empty())
        return GapFillingAnswerResult::ignored;
    // Tapping the wrong chip again only unmarks it; the word keeps its wrong colour.
    if (optionIndex == current->selectWordIndex) {
        current->selectWordIndex = -1;
        publish(std::move(*current));
        return GapFillingAnswerResult::ignored;
    }
    const int index = selection_->index();
    if (index < 0 || index >= int(current->sentences.size()))
        return GapFillingAnswerResult::ignored;
    UnitSentenceInfoBean &sentence = current->sentences[std::size_t(index)];
    std::vector<SentenceTextWordBean> words = sentence.wordList.value_or(std::vector<SentenceTextWordBean>{});
    const int cursor = current->cursorIndex;
    if (cursor < 0 || cursor >= int(words.size()))
        return GapFillingAnswerResult::ignored;
    SentenceTextWordBean &word = words[std::size_t(cursor)];
    // Compares the full word text exactly, case and punctuation included. On a miss the cursor
    // stays, so the same blank is tried again.
    if (option != word.words.value_or(QString())) {
        word.wordsColor = kWrongColor;
        sentence.wordList = std::move(words);
        current->selectWordIndex = optionIndex;
        publish(std::move(*current));
        return GapFillingAnswerResult::wrong;
    }
    QStringList options = sentence.digWordsList.value_or(QStringList{});
    // Removes by position, not by text: with "the", "a", "the" and index 2, the first "the" stays
    // on offer.
    if (optionIndex >= 0 && optionIndex < options.size())
        options.removeAt(optionIndex);
    word.underLine = 0;
    // A word missed once stays in the wrong colour even after the right answer.
    if (word.wordsColor != kWrongColor)
        word.wordsColor = kRightColor;
    sentence.wordList = std::move(words);
    sentence.digWordsList = std::move(options);
    // Needs the edited words back in the sentence, otherwise it would find the blank just
    // answered. With blanks at words 1 and 3, the first right answer gives 3 and correctPart, the
    // second gives -1 and completed.
    current->cursorIndex = firstOpenBlank(current->sentences, index);
    current->selectWordIndex = -1;
    const bool done = current->cursorIndex < 0;
    publish(std::move(*current));
    return done ? GapFillingAnswerResult::completed : GapFillingAnswerResult::correctPart;
}

void GapFillingDictionShortController::next()
{
    if (!currentValue())
        return;
    if (!selection_->hasNext())
        core::AppToast::show(kNoNextSentence);
    else
        selection_->next();
}

void GapFillingDictionShortController::previous()
{
    if (!currentValue())
        return;
    if (!selection_->hasPrev())
        core::AppToast::show(kNoPreviousSentence);
    else
        selection_->previous();
}

void GapFillingDictionShortController::swiperSentenceChange(int index)
{
    auto current = currentValue();
    if (!current || index < 0 || index >= int(current->sentences.size()))
        return;
    // The selection's listener may call back into this method before select() returns. That is
    // harmless, as both passes compute the same blank for the same index. Answers given so far
    // stay in the sentences.
    selection_->select(index);
    current->cursorIndex = firstOpenBlank(current->sentences, index);
    current->selectWordIndex = -1;
    publish(std::move(*current));
}

void GapFillingDictionShortController::toggleSentenceCnShow()
{
    auto current = currentValue();
    if (!current)
        return;
    current->sentenceCnShow = !current->sentenceCnShow;
    publish(std::move(*current));
}

} // namespace movra::features::sentence::exercise
