/*
 * Keeps a list of ready-made value maps in step with the chat list. The entry point is replace,
 * which first drops rows whose id is gone, then compares the rest in order, appends new messages
 * at the end and falls back to a reset when the order does not fit. rowOf derives the map from a
 * message, and data hands that stored map out unchanged.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_messages_model.h"

#include <algorithm>

namespace movra::features::sentence::ai_speaking_detail {

AiPracticeMessagesModel::AiPracticeMessagesModel(QObject *parent) : QAbstractListModel(parent) {}

int AiPracticeMessagesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AiPracticeMessagesModel::data(const QModelIndex &index, int role) const
{
    // Roles other than MessageRole, Qt::DisplayRole included, get an invalid QVariant.
    if (role != MessageRole || !index.isValid() || index.row() < 0 || index.row() >= int(rows_.size()))
        return {};
    return rows_[std::size_t(index.row())].value;
}

QHash<int, QByteArray> AiPracticeMessagesModel::roleNames() const
{
    return {{MessageRole, "message"}};
}

QVariantMap AiPracticeMessagesModel::rowOf(const AiPracticeMessage &message)
{
    QStringList tokens = message.messageList;
    // Text without tokens is shown as one single token, so a message with content has at least
    // one.
    if (tokens.isEmpty() && !message.content.isEmpty())
        tokens = QStringList{message.content};
    // A blank after a token unless a punctuation mark follows.
    QVariantList spaced;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // The tokens Hi , Bob ! give false, true, false, false: the last token gets no blank. Only
        // a one-character token counts as punctuation, so a following "..." still gets a blank
        // before it.
        const bool last = i + 1 == tokens.size();
        const QString &next = last ? QString() : tokens[i + 1];
        spaced.append(!last && !(next.size() == 1 && next[0].isPunct()));
    }
    return {
        {QStringLiteral("id"), message.id},
        {QStringLiteral("spaced"), spaced},
        {QStringLiteral("role"), shared::chatRoleName(message.role)},
        {QStringLiteral("isUser"), message.isUser()},
        {QStringLiteral("content"), message.content},
        {QStringLiteral("tokens"), tokens},
        {QStringLiteral("streamDone"), message.streamDone},
        {QStringLiteral("waiting"), message.content.isEmpty()},
        {QStringLiteral("showOperations"), !message.isUser() && !message.content.isEmpty() && message.streamDone},
        {QStringLiteral("translateShow"), message.translateShow},
        {QStringLiteral("translate"), message.translate},
    };
}

void AiPracticeMessagesModel::replace(const std::vector<AiPracticeMessage> &messages)
{
    const int before = count();
    // Rows whose message went.
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        // Rows are visited from the end, so erasing row i does not shift those still to be
        // checked.
        const qint64 id = rows_[std::size_t(i)].id;
        const bool kept = std::any_of(messages.begin(), messages.end(),
                                      [id](const AiPracticeMessage &message) { return message.id == id; });
        if (kept)
            continue;
        beginRemoveRows({}, i, i);
        rows_.erase(rows_.begin() + i);
        endRemoveRows();
    }
    // Kept rows in order, then the new ones; anything else resets.
    std::size_t row = 0;
    std::vector<Row> added;
    bool reordered = false;
    // The rows left all have a message, so a mismatch means a move or an insertion before a kept
    // row. Rows 1,2,3 against messages 1,3,4 lose 2 and append 4; against 3,1 or 1,9,3 they reset.
    for (const AiPracticeMessage &message : messages) {
        if (row < rows_.size() && rows_[row].id == message.id) {
            QVariantMap value = rowOf(message);
            if (value != rows_[row].value) {
                rows_[row].value = std::move(value);
                const QModelIndex at = index(int(row));
                emit dataChanged(at, at, {MessageRole});
            }
            ++row;
        } else if (row < rows_.size()) {
            reordered = true;
            break;
        } else {
            added.push_back(Row{message.id, rowOf(message)});
        }
    }
    if (reordered) {
        beginResetModel();
        rows_.clear();
        for (const AiPracticeMessage &message : messages)
            rows_.push_back(Row{message.id, rowOf(message)});
        endResetModel();
    } else if (!added.empty()) {
        // Both ends are inclusive: 3 rows and 2 new ones announce 3 to 4.
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + added.size()) - 1);
        for (Row &next : added)
            rows_.push_back(std::move(next));
        endInsertRows();
    }
    // Compared over the whole call, so one row removed and one added give no signal.
    if (count() != before)
        emit countChanged();
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_ai_practice_messages_model.cpp"
