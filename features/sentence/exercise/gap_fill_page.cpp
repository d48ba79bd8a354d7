/*
 * Connects the gap-fill controller and the playback session to QML. watch() subscribes to the
 * provider for the current route record, and state changes reach readState(), which refreshes the
 * cards and starts the first sentence. User actions go to the controller, whose new state comes
 * back through that subscription. Sentence moves travel through the controller's selection cursor
 * instead: followSelection() copies its index, has the controller reset the blank, and plays. Most
 * entry points go quiet once disposed_ is set or while no state is there.
 */
#include "features/sentence/exercise/gap_fill_page.h"

#include "shared/widgets/sentences/word_tap_handler.h"

#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QColor>
#include <QRegularExpression>

namespace movra::features::sentence::exercise {

namespace {

// Gives "" for a missing or unparsable colour. Valid ones become lower-case #rrggbb without alpha,
// so "#FF4400" turns into "#ff4400".
QString gapWordColor(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QColor color(text->trimmed());
    return color.isValid() ? color.name(QColor::HexRgb) : QString();
}

// Only ASCII letters and digits count, so a token of pure punctuation or Chinese characters gives
// false.
bool hasLetterOrDigit(const QString &text)
{
    static const QRegularExpression letterOrDigit(QStringLiteral("[A-Za-z0-9]"));
    return text.contains(letterOrDigit);
}

QVariantMap gapFillStateVariant(const GapFillingDictionShortState &state)
{
    return QVariantMap{{QStringLiteral("isEmpty"), state.sentences.empty()},
                       {QStringLiteral("count"), int(state.sentences.size())}};
}

} // namespace

QVariantMap gapFillCard(const shared::UnitSentenceInfoBean &sentence)
{
    QVariantList words;
    for (const auto &word : sentence.wordList.value_or(std::vector<shared::SentenceTextWordBean>{})) {
        const QString text = word.words.value_or(QString());
        // A text without any letter or digit has no parts; it is then drawn whole as the core and
        // is never a blank.
        const std::optional<GapWordParts> parts = gapWordParts(text);
        const bool blank = word.underLine == 1 && parts.has_value();
        words.append(QVariantMap{
            {QStringLiteral("text"), text},
            {QStringLiteral("lead"), parts ? parts->lead : QString()},
            {QStringLiteral("core"), parts ? parts->core : text},
            {QStringLiteral("trail"), parts ? parts->trail : QString()},
            {QStringLiteral("color"), gapWordColor(word.wordsColor)},
            {QStringLiteral("blank"), blank},
            {QStringLiteral("tappable"), word.underLine != 1 && hasLetterOrDigit(text)},
        });
    }
    QVariantList options;
    for (const QString &option : sentence.digWordsList.value_or(QStringList{}))
        options.append(option);
    return QVariantMap{{QStringLiteral("chinese"), sentence.nameCn.value_or(QString())},
                       {QStringLiteral("words"), words},
                       {QStringLiteral("options"), options}};
}

SentenceGapFillPage::SentenceGapFillPage(QObject *parent) : QObject(parent) {}

SentenceGapFillPage::~SentenceGapFillPage()
{
    dispose();
}

void SentenceGapFillPage::setContainer(platform::Container *container)
{
    // Before componentComplete() the pointer is only stored, since watch() needs playback_ to
    // exist; later a new container means subscribing again.
    container_ = container;
    if (complete_)
        watch();
}

void SentenceGapFillPage::setHooks(GapFillPageHooks hooks)
{
    // audioSession is read once, in componentComplete(), so it has to be set before that; lookUp
    // is read at each word tap.
    hooks_ = std::move(hooks);
}

void SentenceGapFillPage::setParams(const router::GapFillingDictionShortParams &params)
{
    if (params == params_)
        return;
    params_ = params;
    emit routeParamsChanged();
    if (complete_)
        watch();
}

void SentenceGapFillPage::setRouteParams(const QVariant &params)
{
    setParams(params.value<router::GapFillingDictionShortParams>());
}

platform::Container *SentenceGapFillPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

GapFillingDictionShortController *SentenceGapFillPage::controller() const
{
    platform::Container *scope = container();
    // The provider is autoDispose, so its controller is asked for only while this page's
    // subscription is active. Callers must expect null.
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(gapFillingDictionShortControllerProvider(params_).notifier());
}

const GapFillingDictionShortState *SentenceGapFillPage::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

int SentenceGapFillPage::cursorIndex() const
{
    const GapFillingDictionShortState *data = shown();
    // Until a state is there the index getters answer -1, and sentenceCnShow() answers true, the
    // same values a fresh state starts with.
    return data ? data->cursorIndex : -1;
}

int SentenceGapFillPage::selectWordIndex() const
{
    const GapFillingDictionShortState *data = shown();
    return data ? data->selectWordIndex : -1;
}

bool SentenceGapFillPage::sentenceCnShow() const
{
    const GapFillingDictionShortState *data = shown();
    return data ? data->sentenceCnShow : true;
}

void SentenceGapFillPage::componentComplete()
{
    complete_ = true;
    if (!hooks_.audioSession)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    // playback_ must exist before watch() below. watch() reads the state at once, and if sentences
    // are already loaded readState() marks the first play as done; without a session play() would
    // return silently and that sentence would not start by itself.
    playback_ = std::make_unique<SentenceExercisePlaybackSession>(hooks_.audioSession ? hooks_.audioSession()
                                                                                       : audioHost_->audioSession());
    connect(playback_.get(), &SentenceExercisePlaybackSession::stateChanged, this,
            &SentenceGapFillPage::playbackChanged);
    watch();
}

void SentenceGapFillPage::watch()
{
    // Everything tied to the previous record goes first. Clearing selection_ makes bindSelection()
    // connect afresh, and clearing played_ lets the new record's sentence start by itself.
    subscription_ = {};
    disconnect(selectionListener_);
    selection_ = nullptr;
    played_ = false;
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(gapFillingDictionShortControllerProvider(params_),
                                      [this](const platform::AsyncValue<GapFillingDictionShortState> &) {
                                          readState();
                                      });
        // Reads by hand as well, so a value that is already loaded shows without waiting for the
        // next change.
        readState();
    }
}

void SentenceGapFillPage::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    // Comes first because the starting index below is taken from selection_.
    bindSelection();
    state_ = shared::QmlAsyncValue::from(subscription_.read(), gapFillStateVariant);
    const GapFillingDictionShortState *data = shown();
    const std::vector<shared::UnitSentenceInfoBean> none;
    const auto &sentences = data ? data->sentences : none;
    // Only the cards whose sentence changed are made again.
    if (sentences.size() != cardSentences_.size()) {
        cardSentences_.clear();
        cards_.clear();
    }
    // cardSentences_ and cards_ stay aligned by index. When an answer changes sentence 2 of 5, the
    // sizes match and only cards_[2] is rebuilt; after the clear above, every sentence takes the
    // append branch.
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (i < cardSentences_.size()) {
            if (cardSentences_[i] == sentences[i])
                continue;
            cardSentences_[i] = sentences[i];
            cards_[qsizetype(i)] = gapFillCard(sentences[i]);
        } else {
            cardSentences_.push_back(sentences[i]);
            cards_.append(gapFillCard(sentences[i]));
        }
    }
    // Losing the value, as on a failed load, re-arms the automatic play for the sentences that
    // come next.
    if (!data)
        played_ = false;
    const bool first = data && !data->sentences.empty() && !played_;
    if (first && selection_)
        currentIndex_ = selection_->index();
    // Emitted before currentIndexChanged so that QML already has the cards when the index moves to
    // one of them.
    emit stateChanged();
    if (first) {
        // Set before the signal and play(), so a readState() they lead to does not count as the
        // first again.
        played_ = true;
        emit currentIndexChanged();
        play();
    }
}

void SentenceGapFillPage::bindSelection()
{
    GapFillingDictionShortController *owner = controller();
    shared::SingleLevelSelectionController *selection = owner ? &owner->selection() : nullptr;
    // A rebuilt controller brings its own selection object, so comparing pointers tells whether to
    // reconnect. With no controller the old connection is cut and selection_ becomes null.
    if (selection == selection_)
        return;
    disconnect(selectionListener_);
    selection_ = selection;
    if (selection_)
        selectionListener_ = connect(selection_, &shared::SingleLevelSelectionController::changed, this,
                                     &SentenceGapFillPage::followSelection);
}

void SentenceGapFillPage::followSelection()
{
    if (disposed_ || !selection_ || selection_->index() == currentIndex_)
        return;
    // Stored before calling the controller, because swiperSentenceChange() selects the same index
    // again; should that signal come back here, the check above ends the loop. With next() from 0
    // to 1, the cursor signals 1, currentIndex_ becomes 1, and the controller then finds the first
    // open blank of sentence 1.
    currentIndex_ = selection_->index();
    if (GapFillingDictionShortController *owner = controller())
        owner->swiperSentenceChange(currentIndex_);
    emit currentIndexChanged();
    play();
}

QString SentenceGapFillPage::currentUrl() const
{
    const GapFillingDictionShortState *data = shown();
    // currentIndex_ can lie outside a newly loaded, shorter list, so the range is checked and ""
    // returned.
    if (!data || currentIndex_ < 0 || currentIndex_ >= int(data->sentences.size()))
        return {};
    return data->sentences[std::size_t(currentIndex_)].voiceUsUrl.value_or(QString());
}

void SentenceGapFillPage::retry()
{
    if (disposed_)
        return;
    if (platform::Container *scope = container())
        scope->invalidate(gapFillingDictionShortControllerProvider(params_));
}

void SentenceGapFillPage::swipeTo(int index)
{
    // The page's own index is not set here; it follows when the selection signals the change.
    if (GapFillingDictionShortController *owner = controller())
        owner->swiperSentenceChange(index);
}

void SentenceGapFillPage::tapOption(const QString &text, int index)
{
    GapFillingDictionShortController *owner = controller();
    if (!owner || !playback_)
        return;
    // The controller has already published the new state when this returns; only the sound and the
    // move onward are decided here.
    switch (owner->selectOptions(text, index)) {
    case GapFillingAnswerResult::wrong:
        playback_->playFailure();
        break;
    case GapFillingAnswerResult::correctPart:
        playback_->playLetterSuccess();
        break;
    case GapFillingAnswerResult::completed: {
        playback_->playSuccess();
        // The action runs 1500 ms later, when the page may be destroyed or disposed, so it holds a
        // QPointer and tests both.
        QPointer<SentenceGapFillPage> self(this);
        playback_->scheduleAction(kMoveOnDelay, [self] {
            if (self && !self->disposed_)
                self->next();
        });
        break;
    }
    case GapFillingAnswerResult::ignored:
        break;
    }
}

QCoro::Task<void> SentenceGapFillPage::wordTapFlow(int sentenceIndex, int wordIndex)
{
    const GapFillingDictionShortState *data = shown();
    if (!data || sentenceIndex < 0 || sentenceIndex >= int(data->sentences.size()))
        co_return;
    // A copy of the word list, so word and text do not depend on the state, which may be replaced
    // while the card is open.
    const auto words = data->sentences[std::size_t(sentenceIndex)].wordList.value_or(
        std::vector<shared::SentenceTextWordBean>{});
    if (wordIndex < 0 || wordIndex >= int(words.size()))
        co_return;
    const shared::SentenceTextWordBean &word = words[std::size_t(wordIndex)];
    const QString text = word.words.value_or(QString());
    // The same test as "tappable" in gapFillCard(). An open blank is refused, but once answered
    // its underLine is 0 and it can be looked up.
    if (word.underLine == 1 || !hasLetterOrDigit(text))
        co_return;
    // The card's own sound plays over a quiet page.
    if (playback_)
        playback_->stop();
    if (hooks_.lookUp)
        co_await hooks_.lookUp(text);
    else
        co_await shared::WordTapScope::currentHandler()(this, text);
}

void SentenceGapFillPage::toggleSentenceCnShow()
{
    if (GapFillingDictionShortController *owner = controller())
        owner->toggleSentenceCnShow();
}

void SentenceGapFillPage::play()
{
    if (disposed_ || !playback_ || !shown())
        return;
    playback_->play(currentUrl());
}

void SentenceGapFillPage::pause()
{
    if (playback_ && !disposed_)
        playback_->stop();
}

void SentenceGapFillPage::undo()
{
    if (playback_ && !disposed_ && shown())
        playback_->undo(currentUrl());
}

void SentenceGapFillPage::next()
{
    if (GapFillingDictionShortController *owner = controller())
        owner->next();
}

void SentenceGapFillPage::previous()
{
    if (GapFillingDictionShortController *owner = controller())
        owner->previous();
}

void SentenceGapFillPage::changeSpeed(double speed)
{
    if (playback_ && !disposed_)
        playback_->changeSpeed(speed);
}

void SentenceGapFillPage::dispose()
{
    if (disposed_)
        return;
    // Set before the teardown, so that signals raised by the steps below find controller() and
    // shown() returning null. The playback session goes before the host whose audio session it may
    // be using.
    disposed_ = true;
    disconnect(selectionListener_);
    selection_ = nullptr;
    subscription_ = {};
    if (playback_)
        playback_->dispose();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::sentence::exercise
