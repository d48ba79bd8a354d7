/*
 * Serves the heat map's words to Qt views by role and works out how a new list differs from the
 * one held. The words change through setWords alone, while rowCount, data and count read the same
 * vector, so views must hear of each change through the model signals sent there. A row's identity
 * is its autoId; a difference in other fields counts as an update of that row.
 */
#include "features/wordbook/frequency_heatmap/frequency_word_model.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <algorithm>

namespace movra::features::wordbook::frequency_heatmap {

namespace {

// Both lists must hold at least n words, which setWords checks before calling. Two absent ids
// count as equal.
bool sameIds(const std::vector<BookWordExamListBean> &a, const std::vector<BookWordExamListBean> &b, std::size_t n)
{
    return std::equal(a.begin(), a.begin() + std::ptrdiff_t(n), b.begin(),
                      [](const auto &x, const auto &y) { return x.autoId == y.autoId; });
}

} // namespace

FrequencyWordModel::FrequencyWordModel(QObject *parent) : QAbstractListModel(parent) {}

int FrequencyWordModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

int FrequencyWordModel::markOf(const std::optional<qint64> &flag)
{
    return static_cast<int>(flag.value_or(0));
}

QVariant FrequencyWordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const BookWordExamListBean &word = words_[std::size_t(index.row())];
    // An absent value becomes an invalid QVariant, which QML reads as undefined, so a view can
    // tell it from an empty string.
    const auto text = [](const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); };
    switch (role) {
    case WordIdRole: return word.autoId.value_or(0);
    case WordRole: return word.wordName.value_or(QString());
    case ExamCountRole: return word.totalExamFreq.value_or(QString());
    case ExamFreqColorRole: return text(word.examFreqColor);
    case LetterSplitsRole:
        return WordListItemModel::splitsToVariant(
            word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{}));
    case MeaningsRole: return word.wordTranslateList.value_or(QStringList());
    case PhoneticRole: return text(word.wordSymbolEn);
    case WordVoiceRole: return text(word.wordVoiceEn);
    case MasterStatusRole: return markOf(word.masterStatus);
    case CollectStatusRole: return markOf(word.collectStatus);
    default: return {};
    }
}

QHash<int, QByteArray> FrequencyWordModel::roleNames() const
{
    return {{WordIdRole, "wordId"},           {WordRole, "word"},
            {ExamCountRole, "examCount"},     {ExamFreqColorRole, "examFreqColor"},
            {LetterSplitsRole, "letterSplits"}, {MeaningsRole, "meanings"},
            {PhoneticRole, "phonetic"},       {WordVoiceRole, "wordVoice"},
            {MasterStatusRole, "masterStatus"}, {CollectStatusRole, "collectStatus"}};
}

void FrequencyWordModel::setWords(std::vector<BookWordExamListBean> words)
{
    const std::size_t before = words_.size();
    // With ids 1, 2, 3 held, the list 1, 2, 3, 4, 5 keeps the rows and adds two, while 1, 2 or 2,
    // 1, 3 falls through to the reset. An empty model has nothing to match, so its first words
    // arrive as an insertion.
    if (words.size() >= before && sameIds(words_, words, before)) {
        for (std::size_t i = 0; i < before; ++i) {
            if (words_[i] == words[i])
                continue;
            words_[i] = std::move(words[i]);
            emit dataChanged(index(int(i)), index(int(i)));
        }
        if (words.size() > before) {
            // The last row is inclusive: growing from 3 words to 5 announces rows 3 to 4. The
            // vector must grow between the begin and end calls.
            beginInsertRows({}, int(before), int(words.size()) - 1);
            std::move(words.begin() + std::ptrdiff_t(before), words.end(), std::back_inserter(words_));
            endInsertRows();
            emit countChanged();
        }
        return;
    }
    beginResetModel();
    words_ = std::move(words);
    endResetModel();
    // Replacing 20 words with 20 others resets the rows but leaves count as it was.
    if (before != words_.size())
        emit countChanged();
}

} // namespace movra::features::wordbook::frequency_heatmap

#include "moc_frequency_word_model.cpp"
