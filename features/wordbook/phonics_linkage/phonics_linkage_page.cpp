/*
 * Connects the QML page to its controller and its sounds. start() subscribes to the provider for
 * the route's arguments, and each value passes through arrived(), which turns it into the view map
 * and, when needed, new card lists. Taps go the other way: they read the last value, ask the audio
 * session for a sound and call the controller, whose new state comes back through arrived(). Tasks
 * started by taps are not awaited; their failures go to the log. start() needs a container and
 * arguments first, and after dispose() values and taps have no effect.
 */
#include "features/wordbook/phonics_linkage/phonics_linkage_page.h"

#include "features/wordbook/phonics_linkage/phonics_linkage_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/study/study_view_rules.h"

#include "core/logger/log_failure_report.h"
#include "core/theme/color_text_parser.h"
#include "shared/widgets/video/app_video_dialog.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace movra::features::wordbook::phonics_linkage {

namespace {

using Piece = core::BookUnitWordsPhonicsSplitDataBean;

// No colour becomes an invalid QVariant, which QML sees as undefined.
QVariant colorVariant(const std::optional<QColor> &color)
{
    return color ? QVariant(*color) : QVariant();
}

QVariantList coloredTexts(const std::vector<ColoredText> &texts)
{
    QVariantList list;
    for (const ColoredText &text : texts)
        list.append(QVariantMap{{QStringLiteral("text"), text.text}, {QStringLiteral("color"), colorVariant(text.color)}});
    return list;
}

QString pieceSymbol(const Piece &piece)
{
    // letterSymbolShow wins whenever it is present, even if empty. With only letterSymbol "æ" the
    // result is "/æ/", and with neither it is "//".
    const QString shown = piece.letterSymbolShow ? *piece.letterSymbolShow : piece.letterSymbol.value_or(QString());
    return QLatin1Char('/') + shown + QLatin1Char('/');
}

QVariantMap listFlags(int selectedIndex, qint64 haveNext, bool loading)
{
    return {{QStringLiteral("selectedIndex"), selectedIndex},
            {QStringLiteral("haveNext"), haveNext},
            {QStringLiteral("loading"), loading}};
}

void reportFailure(QCoro::Task<void> task, const char *what)
{
    platform::runAndReport(std::move(task), core::logFailureAs(QString::fromUtf8(what)));
}

} // namespace

QVariantMap phonicsLinkageView(const PhonicsLinkageState &state)
{
    const auto &split = state.phonicsSplitData;
    const std::vector<Piece> pieces = split.letterSplitDataList.value_or(std::vector<Piece>{});
    QVariantList shownPieces;
    for (const Piece &piece : pieces)
        shownPieces.append(QVariantMap{{QStringLiteral("letter"), piece.wordsLetter.value_or(QString())},
                                       {QStringLiteral("symbol"), pieceSymbol(piece)},
                                       {QStringLiteral("colorText"), piece.wordsSymbolColor.value_or(QString())}});
    QVariantList highlight;
    for (const qint64 index : state.letterHighlightIndexArr)
        highlight.append(index);
    QVariantList brackets;
    for (const PhonicsBracket &bracket :
         phonicsBrackets(split.lineList.value_or(std::vector<core::PhonicesLineDataBean>{}), qsizetype(pieces.size())))
        brackets.append(QVariantMap{{QStringLiteral("first"), bracket.first},
                                    {QStringLiteral("last"), bracket.last},
                                    {QStringLiteral("color"), bracket.color.value_or(QString())}});
    const QVariantMap tip{{QStringLiteral("monogram"), state.configTextMonogram},
                          {QStringLiteral("text"), state.configText},
                          {QStringLiteral("phonics"), state.configTextPhonics},
                          {QStringLiteral("color"), colorVariant(core::parseHexColor(state.configTextColor))}};
    // The other list reports loading as false even while a page is being fetched. A totalSize of
    // 12 gives the title "其他词书同类词(12)".
    return {{QStringLiteral("wordName"), state.wordName},
            {QStringLiteral("phoneticText"),
             QLatin1Char('/') + split.phonetic.value_or(QString()) + QLatin1Char('/')},
            {QStringLiteral("pieces"), shownPieces},
            {QStringLiteral("highlight"), highlight},
            {QStringLiteral("brackets"), brackets},
            {QStringLiteral("videoUrl"), state.videoUrl},
            {QStringLiteral("tip"), tip},
            {QStringLiteral("bookTitle"), QStringLiteral("当前词书同类词")},
            {QStringLiteral("otherTitle"), QStringLiteral("其他词书同类词(%1)").arg(state.totalSize)},
            {QStringLiteral("book"), listFlags(state.bookSelectIndex, state.bookHaveNextPage, state.bookLoading)},
            {QStringLiteral("other"), listFlags(state.otherSelectIndex, state.otherHaveNextPage, false)}};
}

// Cards keep the order and number of the words, so a card's position can serve as the index that
// tapWord() expects.
QVariantList phonicsLinkageCards(const std::vector<PhonicsWordBean> &words, const QString &baseColorText)
{
    QVariantList cards;
    for (const PhonicsWordBean &word : words)
        cards.append(QVariantMap{{QStringLiteral("characters"), coloredTexts(phonicsColoredWord(word, baseColorText))},
                                 {QStringLiteral("symbols"), coloredTexts(phonicsSymbolPieces(word))},
                                 {QStringLiteral("translations"), word.wordTranslateList.value_or(QStringList{})}});
    return cards;
}

PhonicsLinkagePage::PhonicsLinkagePage(QObject *parent) : QObject(parent) {}

PhonicsLinkagePage::~PhonicsLinkagePage() { dispose(); }

QCoro::Task<void> PhonicsLinkagePage::push(platform::Router &router, const router::PhonicsLinkageArgs &args)
{
    auto navigating = args.push(router);
    co_await std::move(navigating);
}

QVariant PhonicsLinkagePage::routeParams() const { return args_ ? QVariant::fromValue(*args_) : QVariant(); }

void PhonicsLinkagePage::setRouteParams(const QVariant &params)
{
    // The arguments are fixed once started, because the subscription and later provider look-ups
    // must use the same key. A value of another type is ignored and no signal is sent.
    if (started_ || !params.canConvert<router::PhonicsLinkageArgs>())
        return;
    args_ = params.value<router::PhonicsLinkageArgs>();
    emit routeParamsChanged();
}

platform::Container *PhonicsLinkagePage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void PhonicsLinkagePage::start()
{
    platform::Container *scope = container();
    // A call without a container or arguments leaves started_ false, so start() can be called
    // again once they are there.
    if (started_ || disposed_ || !scope || !args_)
        return;
    started_ = true;
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(qobject_cast<QQuickItem *>(parent()));
    // The callback captures the bare page pointer. That holds because dispose(), which the
    // destructor also runs, drops the subscription.
    subscription_ = scope->listen(phonicsLinkageControllerProvider(*args_),
                                  [this](const platform::AsyncValue<PhonicsLinkageState> &value) { arrived(value); });
    // Takes over the value that exists already, without waiting for the next change.
    arrived(subscription_.read());
}

void PhonicsLinkagePage::arrived(const platform::AsyncValue<PhonicsLinkageState> &value)
{
    if (disposed_)
        return;
    value_ = value;
    state_ = shared::QmlAsyncValue::from(value, phonicsLinkageView);
    // Null while there is no data to show, in which case both lists become empty.
    const PhonicsLinkageState *shown = value.valueOrNull();
    const std::vector<PhonicsWordBean> none;
    const QString base = shown ? shown->defaultColor : QString();
    // The base colour is baked into the cards' characters, so a new one rebuilds both lists even
    // if the words are equal.
    const bool baseChanged = base != shownBaseColor_;
    shownBaseColor_ = base;
    const auto &book = shown ? shown->bookWords : none;
    // shownBookWords_ starts without a value, which differs even from an empty list, so the first
    // arrival always sends the signal.
    if (baseChanged || shownBookWords_ != book) {
        shownBookWords_ = book;
        bookWords_ = phonicsLinkageCards(book, base);
        emit bookWordsChanged();
    }
    const auto &other = shown ? shown->otherWords : none;
    if (baseChanged || shownOtherWords_ != other) {
        shownOtherWords_ = other;
        otherWords_ = phonicsLinkageCards(other, base);
        emit otherWordsChanged();
    }
    emit stateChanged();
}

PhonicsLinkageController *PhonicsLinkagePage::controller() const
{
    platform::Container *scope = container();
    // The provider is read only while this page watches it, so callers must expect null before
    // start() and after dispose().
    if (disposed_ || !scope || !args_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(phonicsLinkageControllerProvider(*args_).notifier());
}

std::optional<PhonicsLinkageState> PhonicsLinkagePage::shownState() const
{
    // Returns a copy, which stays valid when a later arrival replaces value_.
    if (const PhonicsLinkageState *shown = value_.valueOrNull())
        return *shown;
    return std::nullopt;
}

PhonicsLinkagePlayback PhonicsLinkagePage::playback() const
{
    return sounds_ ? sounds_->value() : PhonicsLinkagePlayback::idle;
}

PhonicsLinkageAudioSession *PhonicsLinkagePage::sounds()
{
    // Null until start() has made the audio host. A session made earlier is still returned after
    // dispose(), but by then it plays nothing.
    if (!sounds_ && audioHost_ && !disposed_) {
        sounds_ = std::make_unique<PhonicsLinkageAudioSession>(audioHost_->audioSession());
        connect(sounds_.get(), &PhonicsLinkageAudioSession::valueChanged, this, &PhonicsLinkagePage::playbackChanged);
    }
    return sounds_.get();
}

WordAudioType PhonicsLinkagePage::audioType() const
{
    platform::Container *scope = container();
    // Read at each sound, so a changed voice setting applies from the next tap.
    return scope ? scope->read(wordAudioTypeControllerProvider) : WordAudioType::en;
}

void PhonicsLinkagePage::tapLetter(int index)
{
    // No copy of the state and no look-up of the controller before the
    // clip: finding the controller hashes the route's whole record.
    const PhonicsLinkageState *tapped = value_.valueOrNull();
    if (!tapped || disposed_ || !subscription_.isActive())
        return;
    const auto &pieces = tapped->phonicsSplitData.letterSplitDataList;
    std::optional<QString> clip;
    // The name is copied out of value_ here. An index out of range or a piece without a file
    // leaves it empty; playLetter() then reports at once, so the selection still follows.
    if (pieces && index >= 0 && std::size_t(index) < pieces->size())
        clip = (*pieces)[std::size_t(index)].letterSymbolFile;
    // The clip is asked for first and the selection waits until it sounds
    // (or cannot), at most kSelectionWait: the selection redraws the board
    // and asks for both lists, work that held the clip's start back. A later
    // tap replaces a selection still waiting.
    const quint64 tap = ++letterTaps_;
    const QPointer<PhonicsLinkagePage> self(this);
    const auto select = [self, tap, index] {
        // Both the sound's report and the timer call this, and the first one marks the tap as done
        // so the other returns. If tap 2 comes while tap 1 still waits, letterTaps_ is 2 and tap
        // 1's selection is dropped.
        if (!self || self->letterTaps_ != tap || self->selectedTap_ == tap)
            return;
        self->selectedTap_ = tap;
        if (PhonicsLinkageController *chosen = self->controller())
            reportFailure(chosen->selectLetter(index), "PhonicsLinkage.selectLetter 失败");
    };
    PhonicsLinkageAudioSession *player = sounds();
    if (!player) {
        // Without a session no report would ever come, so the selection runs directly.
        select();
        return;
    }
    // Out of the engine's report, on the next turn of the event loop.
    const auto sounding = [self, select] {
        // The page is the timer's context object, so Qt drops the call if the page is destroyed
        // before that turn.
        if (self)
            QTimer::singleShot(0, self, select);
    };
    reportFailure(player->playLetter(clip, audioType(), sounding), "PhonicsLinkage.playLetter 失败");
    // Ends the previous tap's wait so that one timer at most is pending. The new wait starts even
    // if the clip has already reported, and then finds the tap done.
    stopSelectionWait();
    selectionClock_ = &platform::Clock::instance();
    selectionWait_ = selectionClock_->startTimer(kSelectionWait, select);
}

void PhonicsLinkagePage::stopSelectionWait()
{
    // The clock is remembered from the start of the wait, because the id has meaning only on the
    // clock that issued it.
    platform::Clock::stopTimerOn(selectionClock_, selectionWait_);
    selectionClock_ = nullptr;
    selectionWait_ = 0;
}

void PhonicsLinkagePage::tapWord(int list, int index)
{
    const auto tapped = shownState();
    PhonicsLinkageController *linkage = controller();
    if (!tapped || !linkage)
        return;
    // Any number other than 1 is taken as the other list.
    const bool book = list == int(List::book);
    // Refers into the local copy, not value_: selecting a word below may bring a new state in
    // before the word's address is read.
    const std::vector<PhonicsWordBean> &words = book ? tapped->bookWords : tapped->otherWords;
    // The controller stores whatever index it is given, so the range check has to come before the
    // selection.
    if (index < 0 || std::size_t(index) >= words.size())
        return;
    if (book)
        linkage->selectBookWord(index);
    else
        linkage->selectOtherWord(index);
    const QString url = selectVoice(audioType(), words[std::size_t(index)].wordVoiceEn);
    if (PhonicsLinkageAudioSession *player = sounds())
        reportFailure(player->playWord(url), "PhonicsLinkage.playWord 失败");
}

void PhonicsLinkagePage::playHeadWord()
{
    const auto tapped = shownState();
    if (!tapped)
        return;
    // The headword is read from the split itself, so playing it leaves the selected card and piece
    // as they are.
    const QString url = selectVoice(audioType(), tapped->phonicsSplitData.wordVoiceEn);
    if (PhonicsLinkageAudioSession *player = sounds())
        reportFailure(player->playWord(url), "PhonicsLinkage.playWord 失败");
}

void PhonicsLinkagePage::loadMoreBook()
{
    // No check is needed here for a load in progress or a last page; the controller's fetch
    // returns early in both cases.
    if (PhonicsLinkageController *linkage = controller())
        reportFailure(linkage->loadMoreBook(), "PhonicsLinkage.loadMoreBook 失败");
}

void PhonicsLinkagePage::loadMoreOther()
{
    if (PhonicsLinkageController *linkage = controller())
        reportFailure(linkage->loadMoreOther(), "PhonicsLinkage.loadMoreOther 失败");
}

void PhonicsLinkagePage::openVideo()
{
    const auto shown = shownState();
    if (!shown || shown->videoUrl.isEmpty() || disposed_)
        return;
    if (openVideo_)
        openVideo_(shown->videoUrl);
    else
        reportFailure(shared::AppVideoDialog::show(shown->videoUrl), "PhonicsLinkage.openVideo 失败");
}

void PhonicsLinkagePage::retry(const QJSValue &resolve)
{
    // Needs no failure label of its own, since the reload's failure is caught inside runRetry().
    platform::runAndReport(runRetry(resolve));
}

QCoro::Task<void> PhonicsLinkagePage::runRetry(QJSValue resolve)
{
    // The page may be destroyed during the await, so after it only this guarded pointer and the
    // coroutine's own copy of resolve are used.
    const QPointer<PhonicsLinkagePage> self(this);
    platform::Container *scope = container();
    if (scope && args_ && !disposed_) {
        const auto &provider = phonicsLinkageControllerProvider(*args_);
        // Must come before readFuture(), so that the future awaited is that of the new build and
        // not of the failed one.
        scope->invalidate(provider);
        try {
            auto reloading = scope->readFuture(provider);
            co_await std::move(reloading);
        } catch (...) {
            // The error view shows the failure; its button is ready again.
        }
    }
    // Also called when there was nothing to reload or the reload failed, so the caller's busy
    // state can end.
    if (self && resolve.isCallable())
        resolve.call();
}

void PhonicsLinkagePage::dispose()
{
    if (disposed_)
        return;
    // Set before the teardown, so values or taps that arrive during it are ignored. A selection
    // already queued on the event loop then gets no controller.
    disposed_ = true;
    stopSelectionWait();
    if (sounds_)
        sounds_->dispose();
    if (audioHost_)
        audioHost_->dispose();
    // Dropping the subscription ends the page's watch, which lets the auto-disposed controller go
    // when no other page watches it.
    subscription_ = {};
}

} // namespace movra::features::wordbook::phonics_linkage

#include "moc_phonics_linkage_page.cpp"
