#pragma once

// The rows a word list shows, as a list model for its ListView: replacing
// the rows with the same words in the same order updates only the rows that
// differ; words appended after the same ones are inserted, words taken out
// (the others in the same order) removed, one word taken to another place
// moved; any other replacement resets the model.

#include "shared/models/words_syllable_split_data_bean.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

enum class WordBadgeType { none, planStudy, reviewed };

struct WordListItemData
{
    qint64 wordId = 0;
    QString word;
    std::vector<shared::WordsSyllableSplitDataBean> letterSplits;
    std::optional<QStringList> meanings;
    std::optional<QString> phonetic;
    std::optional<QString> wordVoice;
    // 1 yes, 0 no, -1 no button.
    int masterStatus = -1;
    int collectStatus = -1;
    // 0 nothing hidden, 1 the meanings, 2 the word; other values nothing.
    int coverIndex = 0;
    bool revealed = false;
    bool selected = false;
    bool expanded = false;
    bool showCheckBox = false;
    bool checked = false;
    WordBadgeType badge = WordBadgeType::none;

    bool operator==(const WordListItemData &) const = default;
};

class WordListItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        WordIdRole = Qt::UserRole + 1,
        WordRole,
        LetterSplitsRole,
        MeaningsRole,
        PhoneticRole,
        WordVoiceRole,
        MasterStatusRole,
        CollectStatusRole,
        CoverIndexRole,
        RevealedRole,
        SelectedRole,
        ExpandedRole,
        ShowCheckBoxRole,
        CheckedRole,
        BadgeRole,
    };

    explicit WordListItemModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(items_.size()); }
    const std::vector<WordListItemData> &items() const { return items_; }
    void setItems(std::vector<WordListItemData> items);

    // The splits as QML reads them: maps of the bean's four fields.
    static QVariantList splitsToVariant(const std::vector<shared::WordsSyllableSplitDataBean> &splits);
    static QString badgeName(WordBadgeType badge);

signals:
    void countChanged();

private:
    // Rows of `items` that differ from the shown ones at the same place,
    // over the length both have; the rest of `items` is left.
    void updateRows(std::vector<WordListItemData> &items);

    std::vector<WordListItemData> items_;
};

} // namespace movra::features::wordbook
