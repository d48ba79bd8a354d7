/*
 * Backs the exam details of one word and exam kind: both make up the provider key, so a change to
 * either calls watch, which replaces the subscription and publishes the result through readState.
 * The kind decides whether the views get passages or groups of sentences. Plays carry a tag whose
 * length tells the two apart, and followPlaying turns the player's current tag back into indexes.
 */
#include "features/wordbook/word_elaboration/presentation/pages/word_exam_details_page.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_exam_details_provider.h"

#include "platform/state/container.h"

namespace movra::features::wordbook::word_elaboration {

WordExamDetailsPage::WordExamDetailsPage(QObject *parent) : ElaborationPageModel(parent)
{
    connect(&audio(), &ElaborationPageAudio::playingTagChanged, this, &WordExamDetailsPage::followPlaying);
}

void WordExamDetailsPage::setBookWordId(qint64 id)
{
    if (id == bookWordId_)
        return;
    bookWordId_ = id;
    emit paramsChanged();
    if (isComplete())
        watch();
}

void WordExamDetailsPage::setType(const QString &type)
{
    if (type == type_)
        return;
    type_ = type;
    emit paramsChanged();
    if (isComplete())
        watch();
}

void WordExamDetailsPage::watch()
{
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || bookWordId_ <= 0)
        return;
    // The key is the type, then the word id; readState and reload must build the same pair to
    // reach this entry.
    subscription_ = scope->listen(wordExamDetailsProvider({type_, bookWordId_}),
                                  [this](const platform::AsyncValue<WordExamMoreBean> &) { readState(); });
    // Needs the subscription above, since readState returns early without an active one.
    readState();
}

QCoro::Task<void> WordExamDetailsPage::reload(platform::Container &scope)
{
    const WordExamDetailsKey key{type_, bookWordId_};
    scope.invalidate(wordExamDetailsProvider(key));
    co_await scope.readFuture(wordExamDetailsProvider(key));
}

void WordExamDetailsPage::readState()
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return;
    const bool book = type_ == QLatin1String("book");
    const auto value = scope->read(wordExamDetailsProvider({type_, bookWordId_}));
    setState(shared::QmlAsyncValue::from(value, [book](const WordExamMoreBean &more) {
        const QVariantMap map = more.toVariantMap();
        const auto listOf = [&map](const char *key) {
            // A key absent from the map yields a null QVariant, which becomes an empty list here.
            const QVariant list = map.value(QLatin1String(key));
            return list.isNull() ? QVariantList() : list.toList();
        };
        // The list that does not belong to the kind is sent empty, so the views find both keys
        // either way.
        return QVariantMap{{QStringLiteral("book"), book},
                           {QStringLiteral("groups"), book ? QVariantList() : listOf("examSenseList")},
                           {QStringLiteral("passages"), book ? listOf("bookList") : QVariantList()}};
    }));
}

void WordExamDetailsPage::followPlaying()
{
    // Two values mean a sentence and one a passage: {4, 1} gives group 4, sentence 1 and passage
    // -1, while {2} gives passage 2 and -1 for the others. An empty tag resets all three.
    const QVariantList tag = audio().playingTag().toList();
    const int group = tag.size() == 2 ? tag[0].toInt() : -1;
    const int sentence = tag.size() == 2 ? tag[1].toInt() : -1;
    const int passage = tag.size() == 1 ? tag[0].toInt() : -1;
    if (group == playingGroup_ && sentence == playingSentence_ && passage == playingPassage_)
        return;
    playingGroup_ = group;
    playingSentence_ = sentence;
    playingPassage_ = passage;
    emit playingChanged();
}

void WordExamDetailsPage::playSentence(const QString &address, int group, int sentence)
{
    audio().play(address, vanto_audio::AudioPurpose::sentence, 1.0, QVariantList{group, sentence});
}

// The tag must keep a single element; with a second one followPlaying would take it for a
// sentence.
void WordExamDetailsPage::playBook(const QString &address, int passage)
{
    audio().play(address, vanto_audio::AudioPurpose::word, 1.0, QVariantList{passage});
}

} // namespace movra::features::wordbook::word_elaboration
