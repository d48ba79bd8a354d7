#pragma once

// Selections handed from one wordbook page to the next, the remembered
// options of each exercise, the word-detail settings and the first-use
// guide flags, each under its preference key. Boolean getters give their
// default for an absent key, the others nothing; setters and removers
// answer the store's success flag. A key holding another kind of value
// throws core::AppStorageTypeError; any use before AppStorage::init throws
// core::AppStorageStateError.

#include <QString>
#include <QStringList>

#include <optional>

namespace movra::features::wordbook {

class WordbookStudyStorage
{
public:
    WordbookStudyStorage() = delete;

    static constexpr const char *kCheckedWordIds = "wordsIdCheckList";
    static constexpr const char *kStudyWordIds = "wordsIdList";
    static constexpr const char *kStudyWords = "wordsList";
    static constexpr const char *kWordDetailList = "wordDetailList";
    static constexpr const char *kDictationResultWords = "select_result_words_list";
    static constexpr const char *kDictationResultOrc = "select_result_orc_result";
    static constexpr const char *kChineseSelectionOption = "chinese-selection-option";
    static constexpr const char *kSpellingFormPhonetic = "formPhonetic";
    static constexpr const char *kWalkmanOption = "walkman-option";
    static constexpr const char *kFastLearningSetting = "fastLearningSetting";
    static constexpr const char *kDictationSetting = "word_dictation_setting";
    static constexpr const char *kAddToWrongBook = "spellExerciseOption.addToWrongBook";
    static constexpr const char *kShowVideo = "wordDetailsSetting.showVideo";
    static constexpr const char *kSwitchNextWord = "wordDetailsSetting.switchNextWord";
    static constexpr const char *kSyllableSplitting = "wordDetailsSetting.syllableSplitting";
    static constexpr const char *kAudioType = "audio_type";
    static constexpr const char *kMasterConfirmPretime = "commandDialogPretime";
    static constexpr const char *kLearningGuide = "wordDetailsStepsShow";
    static constexpr const char *kHomeGuide = "wordIndexStepsShow";

    // Ids of the words checked for the next exercise, as decimal texts.
    static std::optional<QStringList> checkedWordIds();
    static bool setCheckedWordIds(const QStringList &ids);
    // The same key read as text (a list stored there throws the type error).
    static std::optional<QString> checkedWordIdsRaw();
    // The finished exercise's word ids and words (JSON array text).
    static std::optional<QStringList> studyWordIds();
    static bool setStudyWordIds(const QStringList &ids);
    static std::optional<QString> studyWords();
    static bool setStudyWords(const QString &json);
    // Removes "wordsIdList", "wordsList" and "wordDetailList".
    static void clearStudySelection();

    // The dictation photo check: the dictated words and the recognition result.
    static std::optional<QString> dictationResultWords();
    static bool setDictationResultWords(const QString &json);
    static std::optional<QString> dictationResultOrc();
    static bool setDictationResultOrc(const QString &text);
    static void clearDictationResult();

    // The options records (JSON object texts) of the exercises.
    static std::optional<QString> chineseSelectionOption();
    static bool setChineseSelectionOption(const QString &json);
    static std::optional<QString> spellingFormPhonetic();
    static bool setSpellingFormPhonetic(const QString &json);
    static std::optional<QString> walkmanOption();
    static bool setWalkmanOption(const QString &json);
    static std::optional<QString> fastLearningSetting();
    static bool setFastLearningSetting(const QString &json);
    static std::optional<QString> dictationSetting();
    static bool setDictationSetting(const QString &json);

    // Defaults: true, true, false, true.
    static bool addToWrongBook();
    static bool showVideo();
    static bool setShowVideo(bool value);
    static bool switchNextWord();
    static bool setSwitchNextWord(bool value);
    static bool syllableSplitting();
    static bool setSyllableSplitting(bool value);

    // 1 the US pronunciation, anything else the UK one.
    static std::optional<qint64> audioType();
    // Seconds since the epoch of the last master confirmation.
    static std::optional<qint64> masterConfirmPretime();
    static bool setMasterConfirmPretime(qint64 seconds);

    // Done only when the stored value is the integer 2 or the text "2".
    static bool learningGuideCompleted();
    static bool markLearningGuideCompleted();
    static bool homeGuideCompleted();
    static bool markHomeGuideCompleted();
};

} // namespace movra::features::wordbook
