/*
 * Joins the article page to its detail controller, its sentence player and the routes that lead on
 * from it. The watch on the route's record feeds readState, which converts the state for the view,
 * rebuilds the sentence and question rows when the article changes, and follows the controller's
 * sentence selection. User actions go to the controller first, and a sentence is played only after
 * the controller has accepted its selection. The audio session is created on first use from a host
 * made in componentComplete, and a finished sentence starts the next one. After dispose the page
 * hands out no controller and ignores further states.
 */
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_detail_page.h"

#include "features/wordbook/series_of_words/presentation/voice/series_detail_audio_session.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "core/logger/app_log.h"
#include "core/theme/color_text_parser.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_audio/src/scope/audio_session_host.h"

#include <QCryptographicHash>
#include <QPointer>

namespace movra::features::wordbook::series_of_words {

namespace {

// Flattens the state so that the view needs no null checks: absent texts become empty ones.
// hasTitle still tells a missing title from one whose texts are empty.
QVariantMap seriesDetailStateVariant(const SeriesDetailState &state)
{
    const TitleBean title = state.article ? state.article->title.value_or(TitleBean{}) : TitleBean{};
    return {
        {QStringLiteral("body"), seriesDetailBody(state)},
        {QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
        {QStringLiteral("articleStatus"), state.articleStatus},
        {QStringLiteral("percentage"), state.percentage},
        {QStringLiteral("topImage"), state.topImage},
        {QStringLiteral("topImageUrl"), state.topImageUrl},
        {QStringLiteral("topImageUrlPhone"), state.topImageUrlPhone},
        {QStringLiteral("hasTitle"), state.article && state.article->title.has_value()},
        {QStringLiteral("titleEn"), title.en.value_or(QString())},
        {QStringLiteral("titleCn"), title.cn.value_or(QString())},
        {QStringLiteral("transShow"), state.transShow},
        {QStringLiteral("speed"), state.speed},
        {QStringLiteral("rate"), state.playbackRate()},
        {QStringLiteral("settingShow"), state.settingShow},
        {QStringLiteral("selectCheck"), state.selectCheck},
        {QStringLiteral("swiperCurrentIndex"), state.swiperCurrentIndex},
    };
}

QVariantList seriesRunRows(const std::optional<std::vector<SectionSplitBean>> &runs)
{
    QVariantList rows;
    for (const SectionSplitBean &run : runs.value_or(std::vector<SectionSplitBean>{}))
        rows.push_back(QVariantMap{{QStringLiteral("text"), run.text.value_or(QString())},
                                   {QStringLiteral("colour"), seriesRunColour(run)}});
    return rows;
}

} // namespace

// Cuts signs and blanks off both ends and leaves the inside alone: "(don't," gives "don't". A part
// without a letter or digit, such as "--", moves start up to end and gives an empty text.
QString seriesTappedWord(const QString &part)
{
    qsizetype start = 0;
    qsizetype end = part.size();
    while (start < end && !part[start].isLetterOrNumber())
        ++start;
    while (end > start && !part[end - 1].isLetterOrNumber())
        --end;
    return part.mid(start, end - start);
}

namespace {

// The English runs cut at blanks so that a line wraps between words; a tap
// on a part looks up its word.
QVariantList seriesWordParts(const std::optional<std::vector<SectionSplitBean>> &runs)
{
    QVariantList parts;
    for (const SectionSplitBean &run : runs.value_or(std::vector<SectionSplitBean>{})) {
        const QString text = run.text.value_or(QString());
        const QString colour = seriesRunColour(run);
        const auto add = [&](const QString &part) {
            parts.push_back(QVariantMap{{QStringLiteral("text"), part},
                                        {QStringLiteral("colour"), colour},
                                        {QStringLiteral("piece"), seriesTappedWord(part)}});
        };
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Cuts after the last blank of a group, so the blanks stay with the word before them:
            // "a  b" is cut at index 2 into "a  " and "b". Blanks at the very start form a part of
            // their own, whose piece is empty.
            if (text[i].isSpace() && (i + 1 == text.size() || !text[i + 1].isSpace())) {
                add(text.mid(start, i + 1 - start));
                start = i + 1;
            }
        }
        // Adds what follows the last blank. A run with an empty text still gives one empty part,
        // while a text ending in a blank has nothing left to add.
        if (start < text.size() || text.isEmpty())
            add(text.mid(start));
    }
    return parts;
}

// A question's key follows its value, so a changed question starts unanswered.
QString seriesTopicKey(const TopicBean &topic, std::size_t index)
{
    // Hashes the whole question, so a change in an answer or an analysis also gives a new key. The
    // index in front keeps two identical questions of one article apart. MD5 serves only to notice
    // changes here.
    const QByteArray dump = QByteArray::fromStdString(topic.toJson().dump());
    return QStringLiteral("topic-%1-").arg(index)
           + QString::fromLatin1(QCryptographicHash::hash(dump, QCryptographicHash::Md5).toHex().left(12));
}

QVariantMap seriesTopicRow(const TopicBean &topic, std::size_t index)
{
    QStringList options;
    QStringList analyses;
    // Both lists grow by one for each answer, with an empty text for an absent value, so a single
    // index fits the option and its analysis.
    for (const AnswerBean &answer : topic.answer.value_or(std::vector<AnswerBean>{})) {
        options.push_back(answer.en.value_or(QString()));
        analyses.push_back(answer.analysis.value_or(QString()));
    }
    // Without a trueIndex the row carries -1, which is the position of no option.
    return {{QStringLiteral("key"), seriesTopicKey(topic, index)},
            {QStringLiteral("questionEn"), topic.questionEn.value_or(QString())},
            {QStringLiteral("options"), options},
            {QStringLiteral("analyses"), analyses},
            {QStringLiteral("trueIndex"), topic.trueIndex.value_or(-1)}};
}

} // namespace

QString seriesDetailBody(const SeriesDetailState &state)
{
    // The order decides: an error hides an article that is also present. Status 1 without an
    // article falls through to "missing", as does a status other than 0 and 1.
    if (state.errorMessage)
        return QStringLiteral("error");
    if (state.articleStatus == 0)
        return QStringLiteral("generating");
    if (state.articleStatus == 1 && state.article)
        return QStringLiteral("article");
    return QStringLiteral("missing");
}

QString seriesRunColour(const SectionSplitBean &run)
{
    // Only a change of exactly 1 colours a run. An empty result stands for no colour of its own,
    // and is also what an unreadable colour text gives.
    if (run.change.value_or(0) != 1)
        return {};
    const std::optional<QColor> colour = core::parseHexColor(run.changeColor);
    if (!colour || !colour->isValid())
        return {};
    // The alpha is written only when it matters: opaque red gives "#ff0000", the same red at alpha
    // 128 gives "#80ff0000", with the alpha in front as Qt reads it.
    return colour->name(colour->alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// Takes writeId as given, so the caller must have checked that it is above 0, as follow() does. A
// courseTestArticle other than 1 counts as custom.
router::LectureTextFollowDetailsParams seriesFollowParams(const SeriesDetailState &state, qint64 writeId)
{
    router::LectureTextFollowDetailsParams params;
    params.unitId = 0;
    params.bookId = 0;
    params.bookName = seriesArticleTitle(state);
    params.dataType = router::SentenceContentSource::textbook;
    params.writeId = writeId;
    params.courseTestArticle = state.courseTestArticle == 1 ? router::CourseTestArticleType::systemExample
                                                            : router::CourseTestArticleType::custom;
    params.pageIndex = 0;
    params.sentenceIndex = -1;
    return params;
}

std::optional<router::SeriesArticlePdfExportParams> seriesExportParams(const SeriesDetailState &state,
                                                                       const router::SeriesDetailParams &params)
{
    // An absent id and one of 0 or below are refused alike, so the dereference further down always
    // has a value.
    if (params.writeId.value_or(0) <= 0)
        return std::nullopt;
    router::SeriesArticlePdfExportParams next;
    next.writingId = *params.writeId;
    // The enum becomes a number here: 1 for the system example, 0 both for custom and for an
    // absent type.
    next.courseTestArticle =
        params.courseTestArticle ? (*params.courseTestArticle == router::CourseTestArticleType::systemExample ? 1 : 0)
                                 : 0;
    next.title = seriesArticleTitle(state);
    return next;
}

int seriesNextCoverMode(int mode)
{
    // Goes round 1, 2, 3 and back to 1. A mode outside that range, such as 0, also leads to 1.
    return mode == 1 ? 2 : mode == 2 ? 3 : 1;
}

// Nothing is subscribed here, as watch_ waits for complete(). Both callbacks end in readState: the
// listener for later values, the other for each start of the watch, including one that finds no
// container or record.
SeriesOfWordsDetailPage::SeriesOfWordsDetailPage(QObject *parent)
    : QObject(parent),
      watch_(
          this, kRecordError,
          [this](platform::Container &scope, const router::SeriesDetailParams &params) {
              return scope.listen(seriesDetailControllerProvider(params),
                                  [this](const platform::AsyncValue<SeriesDetailState> &) { readState(); });
          },
          [this] { readState(); }),
      wordTaps_(std::make_unique<platform::Debouncer>(kWordTapInterval))
{
}

SeriesOfWordsDetailPage::~SeriesOfWordsDetailPage()
{
    // Does nothing if dispose() has already run.
    dispose();
}

QCoro::Task<void> SeriesOfWordsDetailPage::push(platform::Router &router, const router::SeriesDetailParams &params)
{
    co_await params.push(router);
}

void SeriesOfWordsDetailPage::setContainer(platform::Container *container)
{
    watch_.setContainer(container);
}

void SeriesOfWordsDetailPage::setNavigation(Navigation navigation)
{
    // A callback that is set takes the place of the router for its target, and an empty one leaves
    // the router in use.
    navigation_ = std::move(navigation);
}

void SeriesOfWordsDetailPage::setParams(const router::SeriesDetailParams &params)
{
    if (watch_.set(params))
        emit routeParamsChanged();
}

void SeriesOfWordsDetailPage::setRouteParams(const QVariant &params)
{
    // A value that does not convert drops the earlier record, and the page then shows kRecordError
    // instead of a state.
    if (watch_.setVariant(params))
        emit routeParamsChanged();
}

void SeriesOfWordsDetailPage::componentComplete()
{
    // Made before the watch completes, because complete() can emit stateChanged at once and a view
    // that answers by playing a sentence needs the host.
    audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(pageItem());
    watch_.complete();
}

SeriesDetailController *SeriesOfWordsDetailPage::controller() const
{
    platform::Container *scope = watch_.container();
    // Each of these can fail on its own, for example before completion or with an unreadable
    // record, so every caller has to expect null.
    if (disposed_ || !scope || !watch_.params() || !watch_.active())
        return nullptr;
    return &scope->read(seriesDetailControllerProvider(*watch_.params()).notifier());
}

void SeriesOfWordsDetailPage::readState()
{
    // dispose() leaves the subscription in place, so the listener may still call in afterwards,
    // and this check stops it.
    if (disposed_)
        return;
    state_ = watch_.value(seriesDetailStateVariant);
    // While no value is shown, the rows of the last article stay as they are. Rows and selection
    // are updated before stateChanged, so its handlers find all three in step.
    if (const SeriesDetailState *data = watch_.shown())
        rebuildRows(*data);
    watchSelection();
    emit stateChanged();
}

void SeriesOfWordsDetailPage::rebuildRows(const SeriesDetailState &state)
{
    // A state that differs only in, say, speed or transShow stops here, so the view keeps its rows
    // and gets no sectionsChanged.
    if (rowsOf_ == state.article)
        return;
    rowsOf_ = state.article;
    const auto sections = state.article ? state.article->section.value_or(std::vector<SectionBean>{})
                                        : std::vector<SectionBean>{};
    // New keys whenever the number of sentences changes.
    if (keyCount_ != int(sections.size())) {
        keyCount_ = int(sections.size());
        // Part of every sentence key: when the generation goes from 1 to 2, "section-1-0" becomes
        // "section-2-0". With an unchanged count the keys stay, even if the texts differ.
        ++keyGeneration_;
    }
    sections_.clear();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SectionBean &section = sections[i];
        sections_.push_back(QVariantMap{{QStringLiteral("key"), QStringLiteral("section-%1-%2").arg(keyGeneration_).arg(i)},
                                        {QStringLiteral("en"), section.en.value_or(QString())},
                                        {QStringLiteral("enRuns"), seriesWordParts(section.newEnList)},
                                        {QStringLiteral("cnRuns"), seriesRunRows(section.cnList)}});
    }
    topics_.clear();
    const auto topics = state.article ? state.article->topic.value_or(std::vector<TopicBean>{}) : std::vector<TopicBean>{};
    for (std::size_t i = 0; i < topics.size(); ++i)
        topics_.push_back(seriesTopicRow(topics[i], i));
    emit sectionsChanged();
}

void SeriesOfWordsDetailPage::watchSelection()
{
    SeriesDetailController *owner = controller();
    // Runs for every state, so the old connection is dropped first. Otherwise connections would
    // pile up, or one to an earlier controller would remain after a change of record or container.
    disconnect(selectionWatch_);
    if (owner)
        selectionWatch_ = connect(&owner->sentenceSelection(), &shared::SingleLevelSelectionController::changed, this,
                                  &SeriesOfWordsDetailPage::selectedIndexChanged);
    // Sent even without a move in the selection, since the index may now come from another
    // controller or have become -1.
    emit selectedIndexChanged();
}

int SeriesOfWordsDetailPage::selectedIndex() const
{
    SeriesDetailController *owner = controller();
    return owner ? owner->sentenceSelection().index() : -1;
}

int SeriesOfWordsDetailPage::playingIndex() const
{
    return sounds_ ? sounds_->playingIndex() : -1;
}

QVariantList SeriesOfWordsDetailPage::speeds() const
{
    QVariantList rates;
    for (const double rate : kSeriesDetailSpeeds)
        rates.push_back(rate);
    return rates;
}

SeriesDetailAudioSession *SeriesOfWordsDetailPage::sounds()
{
    // Creates the session at the first call that needs sound. Before completion there is no host,
    // and after dispose() none is created any more, so the result can be null.
    if (!sounds_ && audioHost_ && !disposed_) {
        sounds_ = std::make_unique<SeriesDetailAudioSession>(audioHost_->audioSession());
        connect(sounds_.get(), &SeriesDetailAudioSession::playbackChanged, this,
                &SeriesOfWordsDetailPage::playbackChanged);
        // Queued because the handler plays the next sentence on the same session, which should
        // first get to finish the work that sent the signal.
        connect(sounds_.get(), &SeriesDetailAudioSession::sentenceCompleted, this,
                &SeriesOfWordsDetailPage::onSentenceCompleted, Qt::QueuedConnection);
    }
    return sounds_.get();
}

void SeriesOfWordsDetailPage::stopSounds()
{
    // Reads the member instead of calling sounds(), so that a stop never creates a session.
    if (sounds_)
        sounds_->stop();
}

void SeriesOfWordsDetailPage::playSentence(int index)
{
    SeriesDetailController *owner = controller();
    const SeriesDetailState *data = shown();
    // Also covers the access to article and section below, which relies on sectionCount() being
    // above 0 only when both are there.
    if (!owner || !data || index < 0 || index >= int(data->sectionCount()))
        return;
    // Selecting comes before playing, and when the controller refuses the selection nothing is
    // played.
    if (!owner->selectItem(index))
        return;
    const SectionBean &section = (*data->article->section)[std::size_t(index)];
    const double rate = data->playbackRate();
    if (SeriesDetailAudioSession *player = sounds())
        player->playSentence(section.enVoice.value_or(QString()), index, rate);
}

void SeriesOfWordsDetailPage::onSentenceCompleted(int index)
{
    // The signal arrives queued, so the article may have changed since. The count is read again,
    // and with no sentences the chain ends.
    const SeriesDetailState *data = shown();
    const int count = data ? int(data->sectionCount()) : 0;
    if (count == 0)
        return;
    // Wraps round: with 3 sentences 0 leads to 1, 1 to 2 and 2 back to 0, so playback repeats
    // until it is stopped. An index past a list that has become shorter also starts again at 0.
    const int next = index < count - 1 ? index + 1 : 0;
    playSentence(next);
    emit scrollToSection(next);
}

QCoro::Task<void> SeriesOfWordsDetailPage::wordTapAction(QPointer<SeriesOfWordsDetailPage> self, int index,
                                                         QString word)
{
    // The action is static and gets a guarded pointer because the debouncer may run it after the
    // page is gone or disposed.
    if (!self || self->disposed_)
        co_return;
    // A tap in a sentence that is not selected only selects and plays it. With sentence 0
    // selected, a tap on a word in sentence 2 plays sentence 2, and a further tap there looks the
    // word up.
    if (index != self->selectedIndex()) {
        self->playSentence(index);
        co_return;
    }
    platform::Container *scope = self->watch_.container();
    if (!scope)
        co_return;
    const shared::WordTapHandler handler = scope->read(shared::wordTapHandlerProvider);
    // The lookup needs an object as its context, so the page object itself stands in when there is
    // no item.
    QObject *context = self->pageItem() ? static_cast<QObject *>(self->pageItem()) : static_cast<QObject *>(self.data());
    co_await handler(context, std::move(word));
}

QCoro::Task<void> SeriesOfWordsDetailPage::wordTapFlow(int index, QString word)
{
    if (disposed_)
        co_return;
    const QPointer<SeriesOfWordsDetailPage> self(this);
    // Captures copies and the guarded pointer, not the bare page, since the action may start later
    // than this call. No member is used after the wait either.
    auto action = [self, index, word] { return wordTapAction(self, index, word); };
    try {
        auto running = wordTaps_->run(std::move(action));
        co_await std::move(running);
    } catch (const std::exception &error) {
        // A failed lookup ends in the debug log and is not passed on to the caller.
        core::AppLog::debug(QStringLiteral("SeriesOfWordsDetailPage._onWordTap 失败: ") + QString::fromUtf8(error.what()));
    }
}

void SeriesOfWordsDetailPage::aiTap(const QString &text)
{
    if (disposed_)
        return;
    // Playback stops before the other page opens, so the sentence does not go on sounding over it.
    stopSounds();
    router::AiCompanionStudyParams params;
    params.wordName = text;
    if (navigation_.openAi)
        navigation_.openAi(params);
    else
        go([&params](platform::Router &router) { params.push(router); });
}

QCoro::Task<void> SeriesOfWordsDetailPage::playCheckVoiceFlow(int result)
{
    // The answer is registered before the sound starts, so the count does not depend on the
    // feedback playing. Only a result of 1 gets the sound for a right answer.
    if (SeriesDetailController *owner = controller())
        owner->registerCheckResult(result);
    if (SeriesDetailAudioSession *player = sounds())
        co_await player->playFeedback(result == 1);
}

void SeriesOfWordsDetailPage::playStop()
{
    SeriesDetailController *owner = controller();
    if (!owner)
        return;
    // One button for both: a playing index of 0 or above means stop. Otherwise a selection is made
    // sure of first, and without one nothing plays.
    if (playingIndex() >= 0) {
        stopSounds();
        return;
    }
    if (owner->ensureSelection())
        playSentence(owner->sentenceSelection().index());
}

void SeriesOfWordsDetailPage::moveSentence(bool backwards)
{
    SeriesDetailController *owner = controller();
    if (!owner)
        return;
    // The controller moves its selection first, and the new index is read from there. At either
    // end it answers false and a message appears, whereas playback that runs on by itself wraps
    // round.
    if (backwards ? owner->previous() : owner->next())
        playSentence(owner->sentenceSelection().index());
    else
        core::AppToast::show(backwards ? QStringLiteral("已经是第一个了") : QStringLiteral("已经是最后一个了"));
}

void SeriesOfWordsDetailPage::transChange()
{
    SeriesDetailController *owner = controller();
    // The next mode is worked out from the one shown, so without a state there is nothing to step
    // from.
    if (const SeriesDetailState *data = shown(); owner && data)
        owner->transChange(seriesNextCoverMode(data->transShow));
}

void SeriesOfWordsDetailPage::speedChange()
{
    if (SeriesDetailController *owner = controller())
        owner->speedChange();
}

void SeriesOfWordsDetailPage::speedSelect(int speedIndex)
{
    SeriesDetailController *owner = controller();
    // The rate is handed over when a sentence starts, so the selected one is played again to take
    // up the new speed. playSentence reads the state afresh for this and refuses an index below 0.
    if (owner && owner->selectTypeChange(speedIndex))
        playSentence(owner->sentenceSelection().index());
}

void SeriesOfWordsDetailPage::dismissSpeedSelect()
{
    if (SeriesDetailController *owner = controller())
        owner->dismissSpeedSelect();
}

void SeriesOfWordsDetailPage::toggleSetting()
{
    if (SeriesDetailController *owner = controller())
        owner->toggleSetting();
}

void SeriesOfWordsDetailPage::follow()
{
    const SeriesDetailState *data = shown();
    if (!data || !data->article || !watch_.params())
        return;
    const qint64 id = seriesFollowWriteId(*data, *watch_.params());
    // Checked before the sounds are stopped, so a refused request leaves the current sentence
    // playing.
    if (id <= 0) {
        core::AppToast::show(QString::fromUtf8(kIncomplete));
        return;
    }
    const router::LectureTextFollowDetailsParams params = seriesFollowParams(*data, id);
    stopSounds();
    if (navigation_.openFollow)
        navigation_.openFollow(params);
    else
        go([&params](platform::Router &router) { params.push(router); });
}

void SeriesOfWordsDetailPage::exportPdf()
{
    const SeriesDetailState *data = shown();
    if (!data || !watch_.params())
        return;
    const auto params = seriesExportParams(*data, *watch_.params());
    // No parameters means that the record has no id above 0, and the user gets a message instead
    // of an export page.
    if (!params) {
        core::AppToast::show(QString::fromUtf8(kIncomplete));
        return;
    }
    if (navigation_.openExport)
        navigation_.openExport(*params);
    else
        go([&params](platform::Router &router) { params->push(router); });
}

void SeriesOfWordsDetailPage::swiperChange(int index)
{
    if (SeriesDetailController *owner = controller())
        owner->swiperChange(index);
}

void SeriesOfWordsDetailPage::swiperLeft()
{
    if (SeriesDetailController *owner = controller())
        owner->swiperLeft();
}

void SeriesOfWordsDetailPage::swiperRight()
{
    if (SeriesDetailController *owner = controller())
        owner->swiperRight();
}

void SeriesOfWordsDetailPage::retry()
{
    SeriesDetailController *owner = controller();
    // Without a controller there is nothing to refresh, so the watch itself is tried again, which
    // helps when the container has appeared since.
    if (!owner) {
        watch_.watch();
        return;
    }
    // The page is passed as an argument, not captured: arguments are kept in the coroutine's
    // frame, while the lambda object is gone after this statement, with the refresh possibly still
    // waiting.
    [](QPointer<SeriesOfWordsDetailPage> page) -> QCoro::Task<void> {
        SeriesDetailController *owner = page ? page->controller() : nullptr;
        if (!owner)
            co_return;
        // Held until the refresh ends, so that the controller stays in use even if the page stops
        // watching it meanwhile.
        const auto keep = owner->retain();
        try {
            // retry() does not wait for this task, so a failure is caught here instead of leaving
            // it with no one to take it.
            co_await owner->refresh();
        } catch (const std::exception &) {
        }
    }(this);
}

void SeriesOfWordsDetailPage::scrollListTo(QQuickItem *list, double targetY)
{
    // dispose() stops the running scroll only once, so no new one may start after it.
    if (!disposed_)
        scroll_.start(list, targetY, {});
}

void SeriesOfWordsDetailPage::go(const std::function<void(platform::Router &)> &open)
{
    platform::Container *scope = watch_.container();
    // The shared pointer keeps the router alive during the call. Without a container or a router
    // the request is dropped silently.
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (router)
        open(*router);
}

void SeriesOfWordsDetailPage::dispose()
{
    if (disposed_)
        return;
    // Set before the rest is taken down, so that whatever these steps set off already finds
    // controller() null and readState() closed.
    disposed_ = true;
    disconnect(selectionWatch_);
    scroll_.stop();
    if (wordTaps_)
        wordTaps_->dispose();
    // The session goes before the host that gave it its audio. Both objects stay allocated until
    // the page is destroyed, so the pointers remain valid for late calls.
    if (sounds_)
        sounds_->dispose();
    if (audioHost_)
        audioHost_->dispose();
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_of_words_detail_page.cpp"
