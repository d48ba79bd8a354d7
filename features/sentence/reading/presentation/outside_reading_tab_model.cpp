/*
 * Puts a reading player behind properties and actions for a QML tab. The chapter arrives as a QML
 * value and is parsed; the player is made once, when the component is complete, and later chapters
 * are loaded into that same player. Its state changes come back through onPlayerState(), which
 * refreshes the sentence rows and notifies the views. User actions are passed to the player only
 * while it exists and the tab is not disposed. Menus, word taps and the audio session come from a
 * support object, which is why the order of disposal matters.
 */
#include "features/sentence/reading/presentation/outside_reading_tab_model.h"

#include "features/sentence/data/models/reading_loop_icon.h"

#include "shared/widgets/sentences/sentence_word_rows.h"
#include "shared/widgets/study_glyph.h"

#include "core/video/video_engine.h"
#include "platform/json/json.h"
#include "platform/router/app_lifecycle.h"

#include <QMetaEnum>

namespace movra::features::sentence {

// The icon's enum key serves as its name; a value without a key gives an empty string.
QString readingLoopGlyphName(int loopSelectId)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<shared::StudyGlyphs::Glyph>().valueToKey(readingLoopIcon(loopSelectId)));
}

namespace {

// Absent texts become empty strings and an absent word list an empty one, so a row has the same
// four keys for any sentence.
QVariantMap chapterSentenceRow(const BookCatalogueSentenceBean &sentence)
{
    const QVariantList words =
        shared::sentenceWordRows(sentence.textList.value_or(std::vector<shared::SentenceTextWordBean>{}));
    return {
        {QStringLiteral("english"), sentence.sentenceEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.sentenceCn.value_or(QString())},
        {QStringLiteral("words"), words},
        {QStringLiteral("hasWords"), !words.isEmpty()},
    };
}

// One static instance, because shown() returns a reference that must outlive the call.
const OutsideReadingSessionState &emptyChapterState()
{
    static const OutsideReadingSessionState empty;
    return empty;
}

} // namespace

OutsideReadingTabModel::OutsideReadingTabModel(QObject *parent) : QObject(parent) {}

OutsideReadingTabModel::~OutsideReadingTabModel()
{
    dispose();
}

const OutsideReadingSessionState &OutsideReadingTabModel::shown() const
{
    return player_ ? player_->state() : emptyChapterState();
}

// An equal value is ignored, so a binding that runs again doesn't reload. A chapter that can't be
// parsed is replaced by an empty one, so the previous lesson doesn't stay on show under the new
// value.
void OutsideReadingTabModel::setChapter(const QVariant &chapter)
{
    if (chapter == chapterJson_)
        return;
    chapterJson_ = chapter;
    emit chapterChanged();
    try {
        setChapterBean(BookCatalogueBean::fromJson(platform::variantToJson(plainQmlValue(chapter))));
    } catch (const std::exception &) {
        setChapterBean(BookCatalogueBean{});
    }
}

void OutsideReadingTabModel::setChapterBean(const BookCatalogueBean &chapter)
{
    if (disposed_)
        return;
    // Kept even without a player: makePlayer() starts with the last chapter set.
    chapter_ = chapter;
    if (player_)
        [[maybe_unused]] auto updating = player_->updateContent(chapter);
}

// QML has assigned the initial properties by now, so the player is built with the real chapter
// instead of loading an empty one first.
void OutsideReadingTabModel::componentComplete()
{
    complete_ = true;
    if (disposed_)
        return;
    support_ = std::make_unique<ListenTabSupport>(this, tabItem(), hooks_);
    support_->onAiFlagChanged([this] { emit aiFlagChanged(); });
    makePlayer();
}

void OutsideReadingTabModel::makePlayer()
{
    QPointer<OutsideReadingTabModel> self(this);
    player_ = std::make_unique<OutsideReadingSession>(support_->audioSession(), chapter_, [self](int loop) {
        if (self)
            emit self->chapterChangeRequested(loop);
    });
    connect(player_.get(), &OutsideReadingSession::stateChanged, this, &OutsideReadingTabModel::onPlayerState);
    connect(player_->contentStatus(), &ReadingContentStatus::changed, this, &OutsideReadingTabModel::stateChanged);
    connect(&player_->selection(), &shared::SentenceWordSelectionController::changed, this,
            &OutsideReadingTabModel::selectionChanged);
    // The intent holds a bare pointer, so it must be unregistered before the player goes;
    // dispose() does that first. A playing video doesn't count for it.
    OutsideReadingSession *player = player_.get();
    support_->registerIntent(player, &OutsideReadingSession::stateChanged,
                             [player] { return player->state().playing && !player->isVideo(); });
    // Hands out a function to call before the chapter is changed, so that the new one starts by
    // itself. It looks the player up at each call, and dispose() withdraws it.
    if (preparerSink_)
        preparerSink_([self] {
            if (self && self->player_)
                self->player_->prepareContentPlayback();
        });
    support_->watchScope([self] {
        if (self && self->player_)
            [[maybe_unused]] auto pausing = self->player_->pause();
    });
    lifecycle_ = connect(&platform::AppLifecycle::instance(), &platform::AppLifecycle::resumedChanged, this,
                         [this](bool resumed) {
                             // Leaving the foreground pauses only video; audio plays on.
                             if (!resumed && player_ && player_->isVideo())
                                 [[maybe_unused]] auto pausing = player_->pause();
                         });
    emit playerChanged();
    // The player began loading in its constructor, before the connections above existed, so its
    // present state is fetched by hand.
    onPlayerState();
}

void OutsideReadingTabModel::onPlayerState()
{
    if (!player_)
        return;
    // The state also changes with each second of playback. Comparing the sentences first avoids
    // rebuilding all rows, and resetting their views, every time.
    if (player_->state().sentences != rowsOf_) {
        rowsOf_ = player_->state().sentences;
        rows_.clear();
        for (const auto &sentence : rowsOf_)
            rows_.append(chapterSentenceRow(sentence));
        emit rowsChanged();
    }
    emit stateChanged();
}

int OutsideReadingTabModel::contentStatus() const
{
    // Until the player exists the tab shows as loading.
    return player_ ? player_->contentStatus()->status() : ReadingContentStatus::loading;
}

int OutsideReadingTabModel::currentIndex() const
{
    return player_ ? player_->selection().sentence() : 0;
}

int OutsideReadingTabModel::highlightWord() const
{
    return player_ ? player_->selection().word() : -1;
}

bool OutsideReadingTabModel::showVideo() const
{
    return shown().mediaType == 2 && !shown().mediaUrl.isEmpty();
}

// Sentences without an image are left out, so a place in this list is not a sentence index.
QStringList OutsideReadingTabModel::sentenceImages() const
{
    QStringList images;
    for (const auto &sentence : shown().sentences)
        if (!sentence.imgUrl.value_or(QString()).isEmpty())
            images << *sentence.imgUrl;
    return images;
}

// Needs media type 3, an image not yet collapsed, and a picture either of the chapter or of at
// least one sentence.
bool OutsideReadingTabModel::showTopImage() const
{
    const OutsideReadingSessionState &state = shown();
    return !showVideo() && state.mediaType == 3 && state.topImageExpand &&
           (!state.mediaImage.isEmpty() || !sentenceImages().isEmpty());
}

void OutsideReadingTabModel::retry()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto retrying = player_->retryContent();
}

void OutsideReadingTabModel::togglePlay()
{
    if (!player_ || disposed_)
        return;
    if (player_->state().playing)
        [[maybe_unused]] auto pausing = player_->pause();
    else
        [[maybe_unused]] auto playing = player_->play();
}

void OutsideReadingTabModel::previous()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto stepping = player_->previousSentence();
}

void OutsideReadingTabModel::next()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto stepping = player_->nextSentence();
}

// The index isn't checked here; selectSentence() ignores one outside the list.
void OutsideReadingTabModel::tapRow(int index)
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto selecting = player_->selectSentence(index);
}

void OutsideReadingTabModel::tapWord(int index, const QString &word)
{
    if (!support_ || disposed_)
        return;
    QPointer<OutsideReadingTabModel> self(this);
    support_->tapWord([self, index, word] {
        // The support object may run this after the tap, when the tab could be gone or disposed,
        // so both are tested again.
        if (self && !self->disposed_)
            self->handleWordTap(index, word);
    });
}

void OutsideReadingTabModel::handleWordTap(int index, QString word)
{
    if (!player_)
        return;
    // A word of the current sentence is looked up; in another sentence the tap only selects that
    // sentence. The current index is read when the tap is handled, not when it was made.
    if (index == currentIndex())
        support_->lookUpAfter(std::nullopt, std::move(word));
    else
        [[maybe_unused]] auto selecting = player_->selectSentence(index);
}

void OutsideReadingTabModel::tapAi(int index)
{
    if (!player_ || disposed_ || index < 0 || index >= int(shown().sentences.size()))
        return;
    // Drops a word tap still waiting, so that no lookup follows on top of the companion.
    support_->cancelWordTap();
    // The running pause is handed over as a task along with the English text, which is empty when
    // the sentence has none.
    support_->openAiCompanionAfter(player_->pause(), shown().sentences[size_t(index)].sentenceEn.value_or(QString()));
}

void OutsideReadingTabModel::showSpeedMenu()
{
    if (!player_ || disposed_)
        return;
    support_->showSpeedMenu(shown().speed, [this](double speed) {
        // The choice comes back from an open menu, and the tab may have been disposed in the
        // meantime.
        if (player_ && !disposed_)
            [[maybe_unused]] auto changing = player_->changeSpeed(speed);
    });
}

void OutsideReadingTabModel::showLoopMenu()
{
    if (!player_ || disposed_)
        return;
    support_->showLoopMenu(shown().loopSelectId, [this](int loop) {
        if (player_ && !disposed_)
            player_->changeLoop(loop);
    });
}

void OutsideReadingTabModel::changeCover(int coverIndex)
{
    if (player_ && !disposed_)
        player_->changeCover(coverIndex);
}

void OutsideReadingTabModel::toggleGrammar()
{
    if (player_ && !disposed_)
        player_->toggleGrammar();
}

void OutsideReadingTabModel::changeTopImage(int index)
{
    if (player_ && !disposed_)
        player_->changeTopImage(index);
}

void OutsideReadingTabModel::collapseTopImage()
{
    if (player_ && !disposed_)
        player_->collapseTopImage();
}

void OutsideReadingTabModel::attachVideo(QObject *engine)
{
    if (!player_ || disposed_)
        return;
    // An object of another type casts to null, which detaches the present engine just as a null
    // argument does.
    auto *video = qobject_cast<core::VideoEngine *>(engine);
    player_->attachVideo(video);
    // A video attached while its scope may not play is paused at once.
    if (video && support_ && !support_->scopeMayPlay())
        [[maybe_unused]] auto pausing = video->pause();
}

void OutsideReadingTabModel::prepareContentPlayback()
{
    if (player_ && !disposed_)
        player_->prepareContentPlayback();
}

void OutsideReadingTabModel::dispose()
{
    if (disposed_)
        return;
    // Set first, so that callbacks from the steps below find the tab closed. The intent goes
    // before the player it points to, and the audio last, because the player's own dispose() still
    // stops playback through the session. The player object is kept, so the getters go on reading
    // its last state.
    disposed_ = true;
    if (support_)
        support_->unregisterIntent();
    disconnect(lifecycle_);
    if (support_)
        support_->stopWatchingScope();
    if (preparerSink_ && player_)
        preparerSink_(nullptr);
    if (support_)
        support_->cancelWordTap();
    if (player_)
        player_->dispose();
    if (support_)
        support_->disposeAudio();
}

} // namespace movra::features::sentence

#include "moc_outside_reading_tab_model.cpp"
