/*
 * Keeps the rows of a word list and turns each new set of rows into the smallest model change it
 * recognises, so a view can keep its delegates. The word id alone decides whether two rows are the
 * same; the other fields only decide whether a row needs refreshing. The checks run in a fixed
 * order: same start, rows removed, one row moved, then reset. After a structural change the
 * surviving rows line up by position, which is what the field refresh relies on.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include <QVariantMap>

#include <algorithm>
#include <iterator>
#include <utility>

namespace movra::features::wordbook {
namespace {

// An absent text becomes an invalid variant, which QML reads as undefined; a present but empty
// text stays an empty string.
QVariant wordListOptionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Whether the first `count` rows of `a` and `b` are the same words.
bool wordListSamePrefix(const std::vector<WordListItemData> &a, const std::vector<WordListItemData> &b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (a[i].wordId != b[i].wordId)
            return false;
    return true;
}

// The rows of `before` that `after` no longer has, when `after` is `before`
// with rows taken out (order kept); none otherwise.
std::optional<std::vector<size_t>> wordListRemovedRows(const std::vector<WordListItemData> &before,
                                                       const std::vector<WordListItemData> &after)
{
    std::vector<size_t> removed;
    size_t kept = 0;
    // Walks `before` once and advances in `after` only on a match. From 1,2,3,4 to 1,4 this
    // collects rows 1 and 2. From 1,2,3,4 to 4,1 only the 4 is matched, so `kept` ends at 1
    // instead of 2 and the result is none.
    for (size_t i = 0; i < before.size(); ++i) {
        if (kept < after.size() && before[i].wordId == after[kept].wordId)
            ++kept;
        else
            removed.push_back(i);
    }
    if (kept != after.size())
        return std::nullopt;
    return removed;
}

// The row moved and its new place, when `after` is `before` with one row
// taken to another place; none otherwise. A swap of neighbours moves the
// upper one down.
std::optional<std::pair<size_t, size_t>> wordListMovedRow(const std::vector<WordListItemData> &before,
                                                          const std::vector<WordListItemData> &after)
{
    if (before.size() != after.size())
        return std::nullopt;
    size_t first = 0;
    while (first < before.size() && before[first].wordId == after[first].wordId)
        ++first;
    // No difference means no move. This also covers two empty lists, so the subtraction below
    // cannot wrap.
    if (first == before.size())
        return std::nullopt;
    size_t last = before.size() - 1;
    // Needs no lower bound: the rows at `first` differ, so the loop stops there at the latest.
    while (before[last].wordId == after[last].wordId)
        --last;
    const auto same = [&](size_t from, size_t to, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (before[from + i].wordId != after[to + i].wordId)
                return false;
        return true;
    };
    const size_t span = last - first;
    // Moved down: 1,2,3,4 to 1,3,4,2 gives first 1 and last 3. The 2 is now at the end of the span
    // and 3,4 have shifted up by one, so the result is 1 to 3.
    if (after[last].wordId == before[first].wordId && same(first + 1, first, span))
        return std::pair{first, last};
    // Moved up: 1,2,3,4 to 1,4,2,3 has the same span, but the 4 is now at its start and 2,3 have
    // shifted down by one, so the result is 3 to 1.
    if (after[first].wordId == before[last].wordId && same(first, first + 1, span))
        return std::pair{last, first};
    return std::nullopt;
}

} // namespace

WordListItemModel::WordListItemModel(QObject *parent) : QAbstractListModel(parent) {}

int WordListItemModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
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
    // Absent meanings are given as an empty list, unlike absent texts, so a delegate can iterate
    // over them without a check.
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

// Delegates reach the values by these names, so a new role needs an entry here as well as a case
// in `data`.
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
    const size_t before = items_.size();
    // An empty model matches any list, so the first fill is an insertion and not a reset.
    if (items.size() >= before && wordListSamePrefix(items_, items, before)) {
        // Has to come before the insertion. It moves rows out of `items` only over the old length,
        // leaving the tail intact; run afterwards, it would compare the new rows with their
        // moved-from sources.
        updateRows(items);
        if (items.size() > before) {
            beginInsertRows({}, int(before), int(items.size()) - 1);
            std::move(items.begin() + std::ptrdiff_t(before), items.end(), std::back_inserter(items_));
            endInsertRows();
            emit countChanged();
        }
        return;
    }
    if (const auto removed = wordListRemovedRows(items_, items)) {
        // From the back, each run of neighbours in one removal.
        for (size_t end = removed->size(); end > 0;) {
            // Working backwards keeps the smaller row numbers valid. With removed rows 1,2,4 the
            // first pass removes 4 to 4 and the second removes 1 to 2.
            size_t first = end - 1;
            while (first > 0 && (*removed)[first - 1] + 1 == (*removed)[first])
                --first;
            const size_t from = (*removed)[first];
            const size_t to = (*removed)[end - 1];
            beginRemoveRows({}, int(from), int(to));
            items_.erase(items_.begin() + std::ptrdiff_t(from), items_.begin() + std::ptrdiff_t(to) + 1);
            endRemoveRows();
            end = first;
        }
        // Only now does each kept row share its position with its new data.
        updateRows(items);
        emit countChanged();
        return;
    }
    if (const auto moved = wordListMovedRow(items_, items)) {
        const auto [from, to] = *moved;
        // Qt wants the destination as the row to insert before, counted before the move. Moving
        // row 1 down to 3 therefore passes 4, while moving row 3 up to 1 passes 1.
        beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to));
        WordListItemData row = std::move(items_[from]);
        // Erasing first closes the gap, so `to` can be used as the final position in both
        // directions.
        items_.erase(items_.begin() + std::ptrdiff_t(from));
        items_.insert(items_.begin() + std::ptrdiff_t(to), std::move(row));
        endMoveRows();
        updateRows(items);
        return;
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
    // A reset can replace the words without changing their number, and then the count is not
    // announced.
    if (before != items_.size())
        emit countChanged();
}

void WordListItemModel::updateRows(std::vector<WordListItemData> &items)
{
    const size_t shared = std::min(items_.size(), items.size());
    for (size_t i = 0; i < shared; ++i) {
        if (items_[i] == items[i])
            continue;
        items_[i] = std::move(items[i]);
        const QModelIndex changed = index(int(i));
        // No roles are named, so views treat every role of the row as changed.
        emit dataChanged(changed, changed);
    }
}

// All four keys are present in each map; a field the bean lacks is there with an undefined value.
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
    // Leaves the switch to share the final return with any value outside the enum.
    case WordBadgeType::none: break;
    }
    return QStringLiteral("none");
}

} // namespace movra::features::wordbook

#include "moc_word_list_item_model.cpp"
