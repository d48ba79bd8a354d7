/*
 * Passes every read and write straight to AppStorage and keeps no copy of its own, so a getter
 * sees whatever was last stored under the key, by this class or by other code. Each accessor turns
 * its key constant into a QString with studyKey and picks the AppStorage call for the kind of
 * value it expects. JSON records go through as unparsed text, so their format is the callers'
 * concern. Three helpers add the rest: a default for absent booleans, the removal of related keys
 * together, and a guide check that accepts two stored kinds.
 */
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"

#include <initializer_list>

namespace movra::features::wordbook {

using core::AppStorage;

namespace {

QString studyKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Only an absent key yields the fallback: a stored false stays false even where the fallback is
// true, since value_or asks whether the optional is filled, not what the boolean in it says.
bool studyFlagOr(const char *key, bool fallback)
{
    return AppStorage::getBool(studyKey(key)).value_or(fallback);
}

// Removes the keys one by one in the order given. The store's success flags are not passed on, and
// the clear methods built on this return void.
void removeStudyKeys(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        AppStorage::remove(studyKey(key));
}

// The guide flags count as done only for the integer 2 or the text "2".
constexpr qint64 kGuideDone = 2;

// Reads the key untyped, because a typed getter would throw the type error when the flag is stored
// as the other kind. The integer 1 or the text "02" means not done.
bool guideDone(const char *key)
{
    const std::optional<platform::PreferenceValue> raw = AppStorage::get(studyKey(key));
    if (!raw)
        return false;
    // get_if gives null when the variant holds another kind, so the checks can follow each other
    // without an exception. A stored integer is decided here: 1 returns false and the text check
    // is not reached.
    if (const qint64 *number = std::get_if<qint64>(&*raw))
        return *number == kGuideDone;
    if (const QString *text = std::get_if<QString>(&*raw))
        return *text == QString::number(kGuideDone);
    // A value of any further kind counts as not done instead of raising a type error.
    return false;
}

} // namespace

std::optional<QStringList> WordbookStudyStorage::checkedWordIds() { return AppStorage::getStringList(studyKey(kCheckedWordIds)); }
bool WordbookStudyStorage::setCheckedWordIds(const QStringList &ids) { return AppStorage::setStringList(studyKey(kCheckedWordIds), ids); }
std::optional<QString> WordbookStudyStorage::checkedWordIdsRaw() { return AppStorage::getString(studyKey(kCheckedWordIds)); }
// The ids and the words lie under separate keys with separate setters, so a caller that replaces
// one must write the other too if they are to match.
std::optional<QStringList> WordbookStudyStorage::studyWordIds() { return AppStorage::getStringList(studyKey(kStudyWordIds)); }
bool WordbookStudyStorage::setStudyWordIds(const QStringList &ids) { return AppStorage::setStringList(studyKey(kStudyWordIds), ids); }
std::optional<QString> WordbookStudyStorage::studyWords() { return AppStorage::getString(studyKey(kStudyWords)); }
bool WordbookStudyStorage::setStudyWords(const QString &json) { return AppStorage::setString(studyKey(kStudyWords), json); }

// kWordDetailList has no accessor in this class but goes with the other two. kCheckedWordIds is
// left alone, so the words checked for the next exercise survive this call.
void WordbookStudyStorage::clearStudySelection() { removeStudyKeys({kStudyWordIds, kStudyWords, kWordDetailList}); }

std::optional<QString> WordbookStudyStorage::dictationResultWords() { return AppStorage::getString(studyKey(kDictationResultWords)); }
bool WordbookStudyStorage::setDictationResultWords(const QString &json)
{
    return AppStorage::setString(studyKey(kDictationResultWords), json);
}
std::optional<QString> WordbookStudyStorage::dictationResultOrc() { return AppStorage::getString(studyKey(kDictationResultOrc)); }
bool WordbookStudyStorage::setDictationResultOrc(const QString &text)
{
    return AppStorage::setString(studyKey(kDictationResultOrc), text);
}

// Takes both halves away together, so that the words of one check are not later read beside the
// recognition result of another.
void WordbookStudyStorage::clearDictationResult() { removeStudyKeys({kDictationResultWords, kDictationResultOrc}); }

std::optional<QString> WordbookStudyStorage::chineseSelectionOption() { return AppStorage::getString(studyKey(kChineseSelectionOption)); }
bool WordbookStudyStorage::setChineseSelectionOption(const QString &json)
{
    return AppStorage::setString(studyKey(kChineseSelectionOption), json);
}
std::optional<QString> WordbookStudyStorage::spellingFormPhonetic() { return AppStorage::getString(studyKey(kSpellingFormPhonetic)); }
bool WordbookStudyStorage::setSpellingFormPhonetic(const QString &json)
{
    return AppStorage::setString(studyKey(kSpellingFormPhonetic), json);
}
std::optional<QString> WordbookStudyStorage::walkmanOption() { return AppStorage::getString(studyKey(kWalkmanOption)); }
bool WordbookStudyStorage::setWalkmanOption(const QString &json) { return AppStorage::setString(studyKey(kWalkmanOption), json); }
std::optional<QString> WordbookStudyStorage::fastLearningSetting() { return AppStorage::getString(studyKey(kFastLearningSetting)); }
bool WordbookStudyStorage::setFastLearningSetting(const QString &json)
{
    return AppStorage::setString(studyKey(kFastLearningSetting), json);
}
std::optional<QString> WordbookStudyStorage::dictationSetting() { return AppStorage::getString(studyKey(kDictationSetting)); }
bool WordbookStudyStorage::setDictationSetting(const QString &json) { return AppStorage::setString(studyKey(kDictationSetting), json); }

// Has no setter in this class; until other code stores a value under the key, the answer is true.
bool WordbookStudyStorage::addToWrongBook() { return studyFlagOr(kAddToWrongBook, true); }
bool WordbookStudyStorage::showVideo() { return studyFlagOr(kShowVideo, true); }
bool WordbookStudyStorage::setShowVideo(bool value) { return AppStorage::setBool(studyKey(kShowVideo), value); }
bool WordbookStudyStorage::switchNextWord() { return studyFlagOr(kSwitchNextWord, false); }
bool WordbookStudyStorage::setSwitchNextWord(bool value) { return AppStorage::setBool(studyKey(kSwitchNextWord), value); }
bool WordbookStudyStorage::syllableSplitting() { return studyFlagOr(kSyllableSplitting, true); }
bool WordbookStudyStorage::setSyllableSplitting(bool value) { return AppStorage::setBool(studyKey(kSyllableSplitting), value); }

std::optional<qint64> WordbookStudyStorage::audioType() { return AppStorage::getInt(studyKey(kAudioType)); }
// Supplies no default, so a caller can tell an absent time from a stored 0.
std::optional<qint64> WordbookStudyStorage::masterConfirmPretime() { return AppStorage::getInt(studyKey(kMasterConfirmPretime)); }
bool WordbookStudyStorage::setMasterConfirmPretime(qint64 seconds)
{
    return AppStorage::setInt(studyKey(kMasterConfirmPretime), seconds);
}

bool WordbookStudyStorage::learningGuideCompleted() { return guideDone(kLearningGuide); }
// Stores the integer form, which guideDone tests first, so the getter answers true after a
// successful write. Nothing in this class resets the flag.
bool WordbookStudyStorage::markLearningGuideCompleted() { return AppStorage::setInt(studyKey(kLearningGuide), kGuideDone); }
bool WordbookStudyStorage::homeGuideCompleted() { return guideDone(kHomeGuide); }
bool WordbookStudyStorage::markHomeGuideCompleted() { return AppStorage::setInt(studyKey(kHomeGuide), kGuideDone); }

} // namespace movra::features::wordbook
