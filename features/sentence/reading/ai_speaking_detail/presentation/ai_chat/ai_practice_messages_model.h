#pragma once

// The AI conversation's messages as rows for QML, keyed by message id: a new
// chat list inserts, removes and changes only the rows that differ, so the
// other bubbles live on. One role, "message": {id, role, isUser, content,
// tokens, spaced (per token: a blank follows), streamDone, waiting,
// showOperations, translateShow, translate}.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_state.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

class AiPracticeMessagesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { MessageRole = Qt::UserRole + 1 };

    explicit AiPracticeMessagesModel(QObject *parent = nullptr);

    int count() const { return int(rows_.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void replace(const std::vector<AiPracticeMessage> &messages);
    // The row of one message, as the role gives it.
    static QVariantMap rowOf(const AiPracticeMessage &message);

signals:
    void countChanged();

private:
    struct Row
    {
        qint64 id = 0;
        QVariantMap value;
    };
    std::vector<Row> rows_;
};

} // namespace movra::features::sentence::ai_speaking_detail
