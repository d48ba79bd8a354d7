/*
 * Presents one book's words as QML rows, plays a word when its card is tapped and opens the
 * word-learning page. Words arrive through the subscription and readState; playback returns
 * through the audio session's snapshots, whose tag names the book and card being played. The audio
 * session is made at the first tap that needs it, unless one was set. Watching starts when the
 * component is complete, and dispose ends both listeners.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_model.h"

#include "features/sentence/reading/ai_speaking_detail/presentation/words/scene_book_word_prefill.h"

#include "features/wordbook/wordbook_entry.h"

#include "core/logger/log_failure_report.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QColor>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// A hexadecimal colour text as given; empty (the view's colour) when it is
// not one.
QString colourOf(const std::optional<QString> &text)
{
    // A missing or blank text ends up empty as well, since an empty string is no valid colour
    // name.
    const QString value = text.value_or(QString()).trimmed();
    return QColor::isValidColorName(value) ? value : QString();
}

QVariant wordTabVariant(const WordTabState &state)
{
    return QVariantMap{{QStringLiteral("count"), qsizetype(state.words.size())}};
}

} // namespace

// Each split adds one entry to letters and one to segments in the same colour, so the two lists
// match by position.
QVariantMap WordTabModel::rowOf(const SceneBookWordItemBean &word)
{
    QVariantList letters;
    QVariantList segments;
    for (const auto &split : word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{})) {
        const QString colour = colourOf(split.wordsSymbolColor);
        letters.append(QVariantMap{{QStringLiteral("text"), split.wordsLetter.value_or(QString())},
                                   {QStringLiteral("color"), colour}});
        segments.append(QVariantMap{{QStringLiteral("text"), split.letterSymbol.value_or(QString())},
                                    {QStringLiteral("color"), colour}});
    }
    // Without splits the whole phonetic text becomes a single segment with no colour entry.
    if (segments.isEmpty() && !word.wordSymbolEn.value_or(QString()).isEmpty())
        segments.append(QVariantMap{{QStringLiteral("text"), *word.wordSymbolEn}});
    return {
        {QStringLiteral("wordName"), word.wordName.value_or(QString())},
        {QStringLiteral("letters"), letters},
        {QStringLiteral("segments"), segments},
        {QStringLiteral("translations"), word.wordTranslateList.value_or(QStringList{})},
        {QStringLiteral("collectStatus"), word.collectStatus.value_or(0)},
    };
}

WordTabModel::WordTabModel(QObject *parent) : QObject(parent) {}

WordTabModel::~WordTabModel()
{
    dispose();
}

platform::Container *WordTabModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void WordTabModel::setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session)
{
    // Must come before the move, which empties the parameter.
    listenTo(session);
    session_ = std::move(session);
}

// Makes the session on demand and keeps it. After disposal it returns null and makes none.
std::shared_ptr<vanto_audio::AudioSession> WordTabModel::session()
{
    if (session_ || disposed_)
        return session_;
    if (!audioHost_)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(tabItem());
    // A failure here means no sound rather than an error: the caller gets null. Nothing is stored
    // except the host, so the next tap tries again.
    try {
        auto made = audioHost_->audioSession();
        listenTo(made);
        session_ = std::move(made);
    } catch (const std::exception &) {
        return nullptr;
    }
    return session_;
}

void WordTabModel::listenTo(const std::shared_ptr<vanto_audio::AudioSession> &session)
{
    disconnect(snapshotChanged_);
    if (!session)
        return;
    snapshotChanged_ = connect(session.get(), &vanto_audio::AudioSession::snapshotChanged, this,
                               &WordTabModel::onSnapshot);
    // Takes over the present state at once, as a session may already be playing when it is
    // connected.
    onSnapshot(session->snapshot());
}

void WordTabModel::onSnapshot(const vanto_audio::AudioSessionSnapshot &snapshot)
{
    std::optional<PlayingWord> next;
    const QVariantList tag = snapshot.tag.toList();
    // Only a playing session with a two-part tag lights a card: the tag {7, 2} means card 2 of
    // book 7. Any other status or tag clears it.
    if (snapshot.status == vanto_audio::AudioSessionStatus::playing && tag.size() == 2)
        next = PlayingWord{tag[0].toLongLong(), tag[1].toInt()};
    if (next == playing_)
        return;
    playing_ = next;
    emit playingChanged();
}

void WordTabModel::setBookId(qint64 bookId)
{
    if (bookId == bookId_)
        return;
    bookId_ = bookId;
    emit bookIdChanged();
    // playingIndex depends on the book id too, so its value can change although the audio hasn't.
    emit playingChanged();
    if (complete_)
        watch();
}

void WordTabModel::componentComplete()
{
    complete_ = true;
    watch();
}

// The old subscription goes first, releasing the previous book's controller if it has no other
// watcher; readState then shows the current value without waiting for a change.
void WordTabModel::watch()
{
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(wordTabControllerProvider(bookId_),
                                      [this](const platform::AsyncValue<WordTabState> &) { readState(); });
        readState();
    }
}

WordTabController *WordTabModel::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(wordTabControllerProvider(bookId_).notifier());
}

// Points into the subscription's current value, so it must be fetched again after any wait.
const WordTabState *WordTabModel::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

// Rebuilds all rows from the current value; while there is no data the list is empty. The
// selection connection is renewed only when the object differs, otherwise one change would be
// signalled several times.
void WordTabModel::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), wordTabVariant);
    rows_.clear();
    if (const WordTabState *data = shown())
        for (const auto &word : data->words)
            rows_.append(rowOf(word));
    // A rebuild makes a new controller with its own selection.
    shared::SingleLevelSelectionController *selection = controller() ? controller()->selection() : nullptr;
    if (selection != selection_) {
        disconnect(selectionChanged_);
        selection_ = selection;
        if (selection)
            selectionChanged_ = connect(selection, &shared::SingleLevelSelectionController::changed, this,
                                        &WordTabModel::selectedChanged);
    }
    emit stateChanged();
    emit selectedChanged();
}

int WordTabModel::selectedIndex() const
{
    return selection_ ? selection_->index() : 0;
}

int WordTabModel::playingIndex() const
{
    // With card 2 of book 7 playing this gives 2 while book 7 is shown, and -1 for any other book.
    return playing_ && playing_->first == bookId_ ? playing_->second : -1;
}

void WordTabModel::tapCard(int index)
{
    const WordTabState *data = shown();
    WordTabController *owner = controller();
    if (!data || !owner || index < 0 || index >= int(data->words.size()))
        return;
    // Selected before the audio is looked at, so a word without a voice can still be chosen.
    owner->select(index);
    platform::Container *scope = container();
    const QString voice = scope ? wordbook::wordVoiceFor(*scope, data->words[std::size_t(index)].wordVoiceEn) : QString();
    if (voice.isEmpty())
        return;
    const std::shared_ptr<vanto_audio::AudioSession> playing = session();
    if (!playing)
        return;
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{voice};
    request.purpose = vanto_audio::AudioPurpose::word;
    request.speed = 1.0;
    // Must keep this order and length, because onSnapshot reads the book id from the first part
    // and the card from the second.
    request.tag = QVariantList{bookId_, index};
    // The task holds its own share of the session, so playback can start even if the model lets go
    // of it meanwhile.
    platform::runAndReport([playing, request = std::move(request)]() { return playing->playRequest(request); },
                           core::logFailureAs(QStringLiteral("WordTab.playWord 失败")));
}

void WordTabModel::study(int index)
{
    platform::runAndReport(goStudy(index), core::logFailureAs(QStringLiteral("WordTab.goStudy 失败")));
}

QCoro::Task<void> WordTabModel::goStudy(int index)
{
    const WordTabState *data = shown();
    platform::Container *scope = container();
    if (!data || !scope || index < 0 || index >= int(data->words.size()))
        co_return;
    // Copied, because the state behind data may be replaced while the page opening is awaited.
    const std::vector<SceneBookWordItemBean> words = data->words;
    const auto router = scope->read(router::appRouterProvider);
    auto params = wordbook::WordLearningParamsFactory::singleWord(
        kUnitTitle, words[std::size_t(index)].wordsBasicId.value_or(0), bookId_);
    // The prefill may be none, for example when the word has no id; the page is opened all the
    // same, with id 0 in its parameters.
    co_await wordbook::openWordLearning(*router, std::move(params),
                                        SceneBookWordPrefillX::toWordLearningPrefill(words, index));
}

// Invalidating makes the provider load again; the subscription stays and passes the new states to
// readState.
void WordTabModel::retry()
{
    if (platform::Container *scope = container(); scope && !disposed_)
        scope->invalidate(wordTabControllerProvider(bookId_));
}

// Later calls do nothing, so QML may call it before the destructor does. The snapshot connection
// is cut before the session and host go, which keeps their shutdown from signalling a playing
// change.
void WordTabModel::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    disconnect(selectionChanged_);
    disconnect(snapshotChanged_);
    subscription_ = {};
    playing_.reset();
    session_.reset();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::sentence::ai_speaking_detail
