/*
 * Turns a lesson's pages and unit name into a playable course-text tab for QML. Content arrives
 * through the setters and is held until componentComplete builds the support and the reading
 * session; later changes go straight to that session. Its state comes back through onPlayerState,
 * which rebuilds the rows only when the text changed and then signals. Taps run the other way, as
 * session calls that are dropped before the session exists or once disposed_ is set.
 */
#include "features/sentence/reading/presentation/course_text_tab_model.h"

#include "features/sentence/reading/presentation/outside_reading_tab_model.h"

#include "shared/widgets/sentences/sentence_word_rows.h"

#include "platform/json/json.h"

#include <QPointer>

namespace movra::features::sentence {

namespace {

QVariantMap courseTextRow(const BookCatalogueSentenceBean &sentence, const QString &pageTitle)
{
    const QVariantList words =
        shared::sentenceWordRows(sentence.textList.value_or(std::vector<shared::SentenceTextWordBean>{}));
    return {
        {QStringLiteral("english"), sentence.sentenceEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.sentenceCn.value_or(QString())},
        {QStringLiteral("words"), words},
        {QStringLiteral("hasWords"), !words.isEmpty()},
        {QStringLiteral("pageTitle"), pageTitle},
    };
}

const CourseTextReadingTabState &emptyCourseTextState()
{
    // Static, so that shown() can hand out a reference that stays valid while there is no session.
    static const CourseTextReadingTabState empty;
    return empty;
}

} // namespace

CourseTextTabModel::CourseTextTabModel(QObject *parent) : QObject(parent) {}

CourseTextTabModel::~CourseTextTabModel()
{
    dispose();
}

const CourseTextReadingTabState &CourseTextTabModel::shown() const
{
    return player_ ? player_->state() : emptyCourseTextState();
}

void CourseTextTabModel::setPages(const QVariantList &pages)
{
    if (pages == pagesJson_)
        return;
    pagesJson_ = pages;
    std::vector<UnitPageAllInfoBean> beans;
    for (const QVariant &page : pages) {
        try {
            // A page that fails to convert is left out and the rest keep their order: of three
            // pages with a bad second, beans holds the first and third, while pages() still
            // returns three.
            beans.push_back(UnitPageAllInfoBean::fromJson(platform::variantToJson(plainQmlValue(page))));
        } catch (const std::exception &) {
        }
    }
    setContent(std::move(beans), unitName_);
    emit contentChanged();
}

void CourseTextTabModel::setUnitName(const QString &name)
{
    if (name == unitName_)
        return;
    // The current beans are passed by copy, since setContent moves its arguments back into the
    // same members.
    setContent(pageBeans_, name);
    emit contentChanged();
}

void CourseTextTabModel::setContent(std::vector<UnitPageAllInfoBean> pages, QString unitName)
{
    if (disposed_)
        return;
    pageBeans_ = std::move(pages);
    unitName_ = std::move(unitName);
    // Without a session the content waits in the members until componentComplete passes it to the
    // constructor.
    if (player_)
        [[maybe_unused]] auto updating = player_->updateContent(pageBeans_, unitName_);
}

void CourseTextTabModel::setInterval(double seconds)
{
    if (seconds == interval_)
        return;
    interval_ = seconds;
    if (player_)
        player_->setInterval(seconds);
    emit intervalChanged();
}

void CourseTextTabModel::componentComplete()
{
    if (disposed_)
        return;
    support_ = std::make_unique<ListenTabSupport>(this, tabItem(), hooks_);
    support_->onAiFlagChanged([this] { emit aiFlagChanged(); });
    // The session and the sink keep callbacks that may be called after the model is gone; the
    // QPointer then reads as null and they do nothing.
    QPointer<CourseTextTabModel> self(this);
    player_ = std::make_unique<CourseTextReadingSession>(
        support_->audioSession(),
        [self](int loop) {
            if (self)
                emit self->chapterChangeRequested(loop);
        },
        unitName_, pageBeans_);
    player_->setInterval(interval_);
    // Connected after construction, so state the session already holds has raised no signal here;
    // the onPlayerState call at the end picks it up.
    connect(player_.get(), &CourseTextReadingSession::stateChanged, this, &CourseTextTabModel::onPlayerState);
    connect(player_->contentStatus(), &ReadingContentStatus::changed, this, &CourseTextTabModel::stateChanged);
    connect(&player_->selection(), &shared::SentenceWordSelectionController::changed, this,
            &CourseTextTabModel::selectionChanged);
    CourseTextReadingSession *player = player_.get();
    // The intent holds a plain pointer to the session, so dispose must unregister it before the
    // session goes.
    support_->registerIntent(player, &CourseTextReadingSession::stateChanged,
                             [player] { return player->state().playing; });
    if (preparerSink_)
        preparerSink_([self] {
            if (self && self->player_)
                self->player_->prepareContentPlayback();
        });
    emit playerChanged();
    onPlayerState();
}

void CourseTextTabModel::onPlayerState()
{
    if (!player_)
        return;
    const CourseTextReadingTabState &state = player_->state();
    // A state change that leaves sentences and titles alone, such as play or pause, skips the
    // rebuild, so the QML views keep their rows.
    if (state.sentences != rowsOf_ || state.pageTitles != titlesOf_) {
        rowsOf_ = state.sentences;
        titlesOf_ = state.pageTitles;
        rows_.clear();
        // value() gives an empty title past the end: with five sentences and three titles, rows 3
        // and 4 have none.
        for (size_t i = 0; i < rowsOf_.size(); ++i)
            rows_.append(courseTextRow(rowsOf_[i], titlesOf_.value(qsizetype(i))));
        emit rowsChanged();
    }
    // Comes after the rebuild, because content() counts rows_ and would otherwise report the old
    // number.
    emit stateChanged();
}

int CourseTextTabModel::contentStatus() const
{
    return player_ ? player_->contentStatus()->status() : ReadingContentStatus::loading;
}

QVariantList CourseTextTabModel::revealed() const
{
    QVariantList out;
    for (int index : shown().revealedSentenceIndices)
        out << index;
    return out;
}

int CourseTextTabModel::currentIndex() const
{
    return player_ ? player_->selection().sentence() : 0;
}

int CourseTextTabModel::highlightWord() const
{
    return player_ ? player_->selection().word() : -1;
}

QString CourseTextTabModel::loopGlyph() const
{
    return readingLoopGlyphName(shown().loopSelectId);
}

void CourseTextTabModel::retry()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto retrying = player_->retryContent();
}

void CourseTextTabModel::togglePlay()
{
    if (!player_ || disposed_)
        return;
    if (player_->state().playing)
        [[maybe_unused]] auto pausing = player_->pause();
    else
        [[maybe_unused]] auto playing = player_->play();
}

void CourseTextTabModel::previous()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto stepping = player_->previousSentence();
}

void CourseTextTabModel::next()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto stepping = player_->nextSentence();
}

void CourseTextTabModel::tapRow(int index)
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto tapping = player_->playTappedSentence(index);
}

void CourseTextTabModel::tapWord(int index, const QString &word)
{
    if (!support_ || disposed_)
        return;
    QPointer<CourseTextTabModel> self(this);
    // The tap acts only after the support's delay, and the model may be disposed or destroyed
    // meanwhile, hence both checks.
    support_->tapWord([self, index, word] {
        if (self && !self->disposed_)
            self->handleWordTap(index, word);
    });
}

void CourseTextTabModel::handleWordTap(int index, QString word)
{
    if (!player_)
        return;
    // Only a word in the sentence now playing is looked up, after the pause. With sentence 3
    // playing, a tap in row 3 looks the word up and one in row 5 plays row 5; while paused, a tap
    // in row 3 plays that sentence.
    if (index == currentIndex() && shown().playing)
        support_->lookUpAfter(player_->pause(), std::move(word));
    else
        [[maybe_unused]] auto tapping = player_->playTappedSentence(index);
}

void CourseTextTabModel::tapAi(int index)
{
    if (!player_ || disposed_ || index < 0 || index >= int(shown().sentences.size()))
        return;
    // A word tap still waiting would otherwise fire after this one and start playback or a lookup
    // over the companion.
    support_->cancelWordTap();
    support_->openAiCompanionAfter(player_->pause(), shown().sentences[size_t(index)].sentenceEn.value_or(QString()));
}

void CourseTextTabModel::showSpeedMenu()
{
    if (!player_ || disposed_)
        return;
    support_->showSpeedMenu(shown().speed, [this](double speed) {
        if (player_ && !disposed_)
            [[maybe_unused]] auto changing = player_->changeSpeed(speed);
    });
}

void CourseTextTabModel::showLoopMenu()
{
    if (!player_ || disposed_)
        return;
    support_->showLoopMenu(shown().loopSelectId, [this](int loop) {
        if (player_ && !disposed_)
            player_->changeLoop(loop);
    });
}

void CourseTextTabModel::changeCover(int coverIndex)
{
    if (player_ && !disposed_)
        player_->changeCover(coverIndex);
}

void CourseTextTabModel::toggleGrammar()
{
    if (player_ && !disposed_)
        [[maybe_unused]] auto toggling = player_->toggleGrammar();
}

void CourseTextTabModel::prepareContentPlayback()
{
    if (player_ && !disposed_)
        player_->prepareContentPlayback();
}

void CourseTextTabModel::dispose()
{
    if (disposed_)
        return;
    // Set first, so that anything the steps below set off finds the model closed and returns.
    disposed_ = true;
    if (support_)
        support_->unregisterIntent();
    if (preparerSink_ && player_)
        preparerSink_(nullptr);
    if (support_)
        support_->cancelWordTap();
    if (player_)
        player_->dispose();
    // The support goes last because it owns the audio session the player was using.
    if (support_)
        support_->dispose();
}

} // namespace movra::features::sentence

#include "moc_course_text_tab_model.cpp"
