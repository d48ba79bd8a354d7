/*
 * Drives the learn step: setters fill state_, getters derive the layout from it, and playback goes
 * to a study session. That session exists once the component is complete and an audio session is
 * set, in either order. A new word or session key stops the sound and schedules one automatic play
 * after the next frame. The user's mode choices leave as signals and do not change state_, which
 * waits for the setters. The pager follows the sentence mode by requested animations, whose own
 * page changes must not be read as swipes.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/word_learning_learn_step_model.h"

#include "features/wordbook/word_learning/presentation/widgets/word_learning_word_map.h"
#include "features/wordbook/word_learning/data/study_content_resolver.h"
#include "features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_layout_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_navigation.h"
#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "core/keyboard/next_frame.h"
#include "platform/json/json.h"
#include "router/wordbook_params.h"
#include "shared/widgets/video/app_video_dialog.h"
#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::features::wordbook {

namespace {

// The same state under another accent (the accent is fixed per state).
WordLearningState learnStepStateWithAccent(const WordLearningState &state, WordAudioType accent)
{
    // The constructor takes the accent and the learn mode; the rest is copied by hand. A field
    // added to the state must be added here too, or a change of accent resets it.
    WordLearningState next(accent, state.learnMode());
    next.selectWordObject = state.selectWordObject;
    next.studyMode = state.studyMode;
    next.sentencesTypeShow = state.sentencesTypeShow;
    next.isSentenceMode = state.isSentenceMode;
    return next;
}

// Finds one piece of the split now studied, or null when there is no split or the index is out of
// range. The pointer may lead into content, so the caller declares content and must keep it alive
// while using the piece.
const BookUnitWordsSyllableSplitDataBean *learnStepPiece(const WordLearningState &state, int index,
                                                        std::optional<StudyContent> &content)
{
    content = resolveStudyContent(state);
    if (!content->split || !content->split->letterSplitDataList)
        return nullptr;
    const auto &pieces = *content->split->letterSplitDataList;
    return index >= 0 && index < int(pieces.size()) ? &pieces[index] : nullptr;
}

} // namespace

WordLearningLearnStepModel::WordLearningLearnStepModel(QObject *parent) : QObject(parent) {}

WordLearningLearnStepModel::~WordLearningLearnStepModel()
{
    // The session is disposed of while this model is still whole, before the members are
    // destroyed.
    if (study_)
        study_->dispose();
}

void WordLearningLearnStepModel::componentComplete()
{
    // Until now the setters just stored values, so the initial bindings start no sound. From here
    // on, a changed word, key or audio session acts at once.
    complete_ = true;
    makeStudySession();
    scheduleAutoPlay();
}

void WordLearningLearnStepModel::setWord(const QVariantMap &word)
{
    wordMap_ = word;
    applyWord(wordLearningWordFromMap(word));
}

void WordLearningLearnStepModel::setWordBean(const std::optional<BookUnitWordBean> &word)
{
    wordMap_ = word ? word->toVariantMap() : QVariantMap();
    applyWord(word);
}

void WordLearningLearnStepModel::applyWord(const std::optional<BookUnitWordBean> &word)
{
    // The old id must be read before the word is replaced. Fresh data for the same id updates the
    // views but does not play the word again.
    const qint64 previousId = state_.selectedWordId();
    state_.selectWordObject = word;
    emit wordChanged();
    emit layoutChanged();
    emit studyOptionsChanged();
    if (complete_ && state_.selectedWordId() != previousId)
        restartForNewWord();
}

void WordLearningLearnStepModel::setSessionKey(const QString &key)
{
    if (sessionKey_ == key)
        return;
    // A new key restarts playback even when the word id stays the same.
    sessionKey_ = key;
    emit sessionKeyChanged();
    if (complete_)
        restartForNewWord();
}

void WordLearningLearnStepModel::setStudyMode(int mode)
{
    if (int(state_.studyMode) == mode)
        return;
    state_.studyMode = StudyMode(mode);
    // The options are announced as well, because the current mode stays available even without
    // data for it. Playing the new mode is left to selectStudyMode.
    emit studyModeChanged();
    emit studyOptionsChanged();
}

void WordLearningLearnStepModel::setSentencesTypeShow(int type)
{
    if (int(state_.sentencesTypeShow) == type)
        return;
    state_.sentencesTypeShow = WordSentencesShowType(type);
    emit layoutChanged();
}

void WordLearningLearnStepModel::setSentenceMode(bool on)
{
    if (state_.isSentenceMode == on)
        return;
    state_.isSentenceMode = on;
    emit sentenceModeChanged();
    if (complete_)
        scheduleModePageSync();
}

void WordLearningLearnStepModel::setAudioType(int type)
{
    if (int(state_.audioType()) == type)
        return;
    // The accent is fixed when a state is built, so a changed accent needs a whole new state.
    state_ = learnStepStateWithAccent(state_, WordAudioType(type));
    emit audioTypeChanged();
}

void WordLearningLearnStepModel::setShowVideo(bool on)
{
    if (showVideo_ == on)
        return;
    showVideo_ = on;
    emit layoutChanged();
}

void WordLearningLearnStepModel::setSyllableSplitting(bool on)
{
    if (syllableSplitting_ == on)
        return;
    syllableSplitting_ = on;
    // A session made earlier took the old value in its constructor and has to be told; a later one
    // is built with the new value.
    if (study_)
        study_->setAutoPlaySyllables(on);
    emit syllableSplittingChanged();
}

void WordLearningLearnStepModel::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    // Before completion the session is just stored; componentComplete then makes the study session
    // from it.
    if (!complete_)
        return;
    makeStudySession();
    // The automatic play came due before there was an audio session, so it is made up for here,
    // once.
    if (autoPlayAwaitsSession_ && study_) {
        autoPlayAwaitsSession_ = false;
        study_->playStudy(state_);
    }
}

void WordLearningLearnStepModel::setModePage(int page, bool attached)
{
    // Records where the pager stands without toggling the sentence mode, unlike modePageChanged.
    modePage_ = page;
    modePagerAttached_ = attached;
    emit modePagerChanged();
}

bool WordLearningLearnStepModel::playingWord() const { return study_ && study_->state().playingWord; }

QVariantList WordLearningLearnStepModel::currentPlay() const
{
    // Without a study session, -1 in both places means that nothing is playing.
    const std::array<int, 2> at = study_ ? study_->state().currentPlay : std::array<int, 2>{-1, -1};
    return {at[0], at[1]};
}

int WordLearningLearnStepModel::playingSyllable() const { return study_ ? study_->state().playingSyllable : -1; }

int WordLearningLearnStepModel::stage() const { return study_ ? int(study_->state().stage) : 0; }

int WordLearningLearnStepModel::portraitSection() const
{
    return int(sentenceScenarioLayout(state_.sentencesTypeShow, showVideo_));
}

bool WordLearningLearnStepModel::landscapePicture() const
{
    return state_.selectWordObject && learnLandscapeMedia(*state_.selectWordObject, showVideo_).picture;
}

bool WordLearningLearnStepModel::landscapeScenario() const
{
    return state_.selectWordObject && learnLandscapeMedia(*state_.selectWordObject, showVideo_).scenario;
}

bool WordLearningLearnStepModel::hasSentences() const
{
    return state_.selectWordObject && state_.selectWordObject->hasSentences();
}

bool WordLearningLearnStepModel::wholeWordStudy() const { return state_.commonStudyShow(); }

bool WordLearningLearnStepModel::syllableAvailable() const
{
    return state_.selectWordObject && learnSyllableStudyAvailable(*state_.selectWordObject, state_.studyMode);
}

bool WordLearningLearnStepModel::phonicsAvailable() const
{
    return state_.selectWordObject && learnPhonicsStudyAvailable(*state_.selectWordObject, state_.studyMode);
}

void WordLearningLearnStepModel::selectStudyMode(int mode)
{
    // A choice by hand replaces the automatic play; otherwise the word could start again on the
    // next frame or when a session arrives.
    autoPlayPending_ = false;
    autoPlayAwaitsSession_ = false;
    // The copy is made before the signal, so the chosen mode is what plays, whatever the handlers
    // do to state_ in the meantime.
    WordLearningState chosen = state_;
    chosen.studyMode = StudyMode(mode);
    emit studyModeSelected(mode);
    if (study_)
        study_->playStudy(chosen);
}

void WordLearningLearnStepModel::modePageChanged(int page)
{
    modePage_ = page;
    // While a requested animation runs, page changes come from it and not from the user. Toggling
    // on them would undo the very mode change that started it.
    if (pendingModePage_)
        return;
    // Page 0 is the sentence page. The signal is sent just when the page and the mode disagree, so
    // a page that already matches does not flip the mode.
    const bool sentence = page == 0;
    if (sentence != state_.isSentenceMode)
        emit sentenceModeToggled();
}

void WordLearningLearnStepModel::modePageAnimationFinished(int page)
{
    // Finishing on another page does not end the wait, and with nothing pending the comparison is
    // false.
    if (pendingModePage_ == page)
        pendingModePage_.reset();
}

void WordLearningLearnStepModel::playWord(const QString &address)
{
    if (study_)
        study_->playWord(address);
}

void WordLearningLearnStepModel::playSyllable(int index, const QString &address)
{
    if (!study_)
        return;
    // An address from the view is used as it is; an empty one is replaced by the voice of the
    // piece at this index.
    if (!address.isEmpty()) {
        study_->playSyllable(address, index);
        return;
    }
    std::optional<StudyContent> content;
    if (const auto *piece = learnStepPiece(state_, index, content))
        study_->playSyllable(piece->letterVoice, index);
}

void WordLearningLearnStepModel::playLetterGroup(int syllable, int group)
{
    std::optional<StudyContent> content;
    const auto *piece = learnStepPiece(state_, syllable, content);
    // Both indexes come from the view and may be out of date after a word change, so a missing
    // piece, list or group ends the call without sound.
    if (!study_ || !piece || !piece->phonicsSplitDataList)
        return;
    const auto &groups = *piece->phonicsSplitDataList;
    if (group >= 0 && group < int(groups.size()))
        study_->playSingleLetter(groups[group].letterSymbolFile);
}

void WordLearningLearnStepModel::playIpa(const QString &symbolFile)
{
    if (study_)
        study_->playIpa(symbolFile);
}

void WordLearningLearnStepModel::playSingleLetter(const QString &letterSymbolFile)
{
    if (study_)
        study_->playSingleLetter(letterSymbolFile);
}

void WordLearningLearnStepModel::openPhonicsLinkage(QObject *context)
{
    if (!state_.selectWordObject || !state_.selectWordObject->exercisePhonicsSplitData)
        return;
    const BookUnitWordBean &word = *state_.selectWordObject;
    // Not awaited: the page opens while the audio stops.
    if (auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data()))
        session->stopPlayback();
    router::PhonicsLinkageArgs args;
    args.phonicsSplitData = *word.exercisePhonicsSplitData;
    args.wordName = word.wordName.value_or(QString());
    args.bookId = bookId_;
    args.type = router::wordLearningTypeFromValue(learningTypeValue_);
    // A function set in pushLinkage_ takes the place of the real navigation; openVideo_ does the
    // same for the video dialog below.
    if (pushLinkage_)
        pushLinkage_(context, args);
    else
        WordLearningLearnStepNavigation::openPhonicsLinkage(context, args);
}

void WordLearningLearnStepModel::openScenarioVideo()
{
    const QString video = state_.selectWordObject ? state_.selectWordObject->wordsVideo.value_or(QString()) : QString();
    if (video.isEmpty())
        return;
    if (openVideo_)
        openVideo_(video);
    else
        shared::AppVideoDialog::show(video);
}

void WordLearningLearnStepModel::makeStudySession()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    // Both componentComplete and setAudioSession call this, so it has to do nothing while there is
    // no session or when study_ already exists.
    if (study_ || !session)
        return;
    // shared_from_this needs the audio session to be owned by a shared_ptr already; otherwise it
    // throws.
    study_ = std::make_unique<WordLearningStudySession>(session->shared_from_this(), syllableSplitting_);
    connect(study_.get(), &WordLearningStudySession::stateChanged, this, &WordLearningLearnStepModel::playbackChanged);
    // The playback getters now read from the session instead of their idle values, so the views
    // must read them again.
    emit playbackChanged();
}

void WordLearningLearnStepModel::scheduleAutoPlay()
{
    // Several requests before the frame become one play. If the word and the session key both
    // change in one go, the step runs once and reads state_ at that time, so the latest word is
    // played.
    if (autoPlayPending_)
        return;
    autoPlayPending_ = true;
    afterNextFrame([this] {
        // selectStudyMode clears the flag to cancel a step that is already queued.
        if (!autoPlayPending_)
            return;
        autoPlayPending_ = false;
        if (study_)
            study_->playStudy(state_);
        else
            autoPlayAwaitsSession_ = true;
    });
}

void WordLearningLearnStepModel::scheduleModePageSync()
{
    const int target = state_.isSentenceMode ? 0 : 1;
    // The target is fixed now, but the pager's page and attachment are read when the step runs, by
    // which time the view may have attached it or moved it there.
    afterNextFrame([this, target] {
        if (!modePagerAttached_ || modePage_ == target)
            return;
        // Set before the signal, because the view may start moving, and report pages, while the
        // signal is being handled.
        pendingModePage_ = target;
        emit modePageAnimationRequested(target);
    });
}

void WordLearningLearnStepModel::restartForNewWord()
{
    // The old word is silenced at once; the new one waits for the next frame.
    if (study_)
        study_->interrupt();
    scheduleAutoPlay();
    scheduleModePageSync();
}

void WordLearningLearnStepModel::afterNextFrame(std::function<void()> step)
{
    // The step may run after this model is gone.
    auto guarded = [self = QPointer<WordLearningLearnStepModel>(this), step = std::move(step)] {
        // The steps capture a bare this, so they must be queued through this function; the
        // QPointer turns null when the model is destroyed.
        if (self)
            step();
    };
    // A scheduler set in frames_ receives the same guarded step, so the check holds on either
    // path.
    if (frames_)
        frames_(std::move(guarded));
    else
        core::NextFrame::schedule(std::move(guarded));
}

} // namespace movra::features::wordbook

#include "moc_word_learning_learn_step_model.cpp"
