#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <QVariantMap>

namespace movra::features::wordbook {
namespace {

QVariant wordListOptionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

bool wordListSameWords(const std::vector<WordListItemData> &a, const std::vector<WordListItemData> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].wordId != b[i].wordId)
            return false;
    return true;
}

} // namespace

WordListItemModel::WordListItemModel(QObject *parent) : QAbstractListModel(parent) {}

int WordListItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant WordListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(items_.size()))
        return {};
    const WordListItemData &item = items_[size_t(index.row())];
    switch (role) {
    case WordIdRole: return item.wordId;
    case WordRole: return item.word;
    case LetterSplitsRole: return splitsToVariant(item.letterSplits);
    case MeaningsRole: return item.meanings ? QVariant(*item.meanings) : QVariant(QStringList());
    case PhoneticRole: return wordListOptionalText(item.phonetic);
    case WordVoiceRole: return wordListOptionalText(item.wordVoice);
    case MasterStatusRole: return item.masterStatus;
    case CollectStatusRole: return item.collectStatus;
    case CoverIndexRole: return item.coverIndex;
    case RevealedRole: return item.revealed;
    case SelectedRole: return item.selected;
    case ExpandedRole: return item.expanded;
    case ShowCheckBoxRole: return item.showCheckBox;
    case CheckedRole: return item.checked;
    case BadgeRole: return badgeName(item.badge);
    default: return {};
    }
}

QHash<int, QByteArray> WordListItemModel::roleNames() const
{
    return {
        {WordIdRole, "wordId"},
        {WordRole, "word"},
        {LetterSplitsRole, "letterSplits"},
        {MeaningsRole, "meanings"},
        {PhoneticRole, "phonetic"},
        {WordVoiceRole, "wordVoice"},
        {MasterStatusRole, "masterStatus"},
        {CollectStatusRole, "collectStatus"},
        {CoverIndexRole, "coverIndex"},
        {RevealedRole, "revealed"},
        {SelectedRole, "selected"},
        {ExpandedRole, "expanded"},
        {ShowCheckBoxRole, "showCheckBox"},
        {CheckedRole, "checked"},
        {BadgeRole, "badge"},
    };
}

void WordListItemModel::setItems(std::vector<WordListItemData> items)
{
    if (wordListSameWords(items_, items)) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items_[i] == items[i])
                continue;
            items_[i] = std::move(items[i]);
            const QModelIndex changed = index(int(i));
            emit dataChanged(changed, changed);
        }
        return;
    }
    const int before = count();
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
    if (before != count())
        emit countChanged();
}

QVariantList WordListItemModel::splitsToVariant(const std::vector<shared::WordsSyllableSplitDataBean> &splits)
{
    QVariantList list;
    list.reserve(qsizetype(splits.size()));
    for (const auto &split : splits)
        list.append(QVariantMap{
            {QStringLiteral("letterSymbol"), wordListOptionalText(split.letterSymbol)},
            {QStringLiteral("letterVoice"), wordListOptionalText(split.letterVoice)},
            {QStringLiteral("wordsLetter"), wordListOptionalText(split.wordsLetter)},
            {QStringLiteral("wordsSymbolColor"), wordListOptionalText(split.wordsSymbolColor)},
        });
    return list;
}

QString WordListItemModel::badgeName(WordBadgeType badge)
{
    switch (badge) {
    case WordBadgeType::planStudy: return QStringLiteral("planStudy");
    case WordBadgeType::reviewed: return QStringLiteral("reviewed");
    case WordBadgeType::none: break;
    }
    return QStringLiteral("none");
}

} // namespace movra::features::wordbook

#include "moc_word_list_item_model.cpp"
