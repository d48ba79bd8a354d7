#pragma once

// The word-learning page's state, replaced as a whole by its controller.
// A copy keeps audioType and learnMode: they are set once per build.

#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/data/models/word_tab_beans.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "core/config/parental_control_storage.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

// How the learn step splits the word.
enum class StudyMode { automatic, syllable, phonics };

class WordLearningState
{
public:
    explicit WordLearningState(WordAudioType audioType = WordAudioType::en,
                               core::StudyLearnMode learnMode = core::StudyLearnMode::immediate)
        : audioType_(audioType), learnMode_(learnMode)
    {}

    std::vector<WordTabBean> tabsList;
    std::vector<BookUnitWordBean> wordsList;
    qint64 wordsCurrentIndex = 0;
    std::optional<BookUnitWordBean> selectWordObject;
    StudyMode studyMode = StudyMode::automatic;
    WordSentencesShowType sentencesTypeShow = WordSentencesShowType::none;
    bool isSentenceMode = true;
    bool isMastered = false;
    bool isCollected = false;
    std::vector<qint64> errorWordsList;
    std::vector<qint64> learnedWordIdList;
    qint64 contentRevision = 0;
    bool isSwitchingWord = false;
    std::optional<QString> errorMessage;

    WordAudioType audioType() const { return audioType_; }
    core::StudyLearnMode learnMode() const { return learnMode_; }

    // The selected word's example dialogues, or none.
    const std::optional<std::vector<DialogueContentBean>> &sentencesList() const;
    QStringList translations() const;
    // The accent's address, else the other accent's, else empty.
    QString wordAudioUrl() const;
    QString phonetic() const;
    // A selected word of at most one syllable and no letter group: studied
    // as a whole word.
    bool commonStudyShow() const;
    // The selected word's id, 0 when none.
    qint64 selectedWordId() const;

    bool operator==(const WordLearningState &) const = default;

private:
    WordAudioType audioType_;
    core::StudyLearnMode learnMode_;
};

} // namespace movra::features::wordbook
