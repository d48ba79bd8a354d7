#pragma once

// The page object of "/wordbook/elaboration-details" ("考频详情"): the
// exam data of one word and kind for AsyncContent (value: {book: whether
// the kind is exactly "book", groups (examSenseList), passages (bookList);
// missing lists empty}), and its plays: a sentence with the tag (group,
// sentence) as a sentence, a passage with the tag (passage) as a word.

#include "features/wordbook/word_elaboration/presentation/pages/elaboration_page_model.h"

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include "platform/state/subscription.h"

#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::word_elaboration {

class WordExamDetailsPage : public ElaborationPageModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordExamDetailsPageModel)
    Q_PROPERTY(qint64 bookWordId READ bookWordId WRITE setBookWordId NOTIFY paramsChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY paramsChanged)
    // -1 when no sentence plays.
    Q_PROPERTY(int playingGroup READ playingGroup NOTIFY playingChanged)
    Q_PROPERTY(int playingSentence READ playingSentence NOTIFY playingChanged)
    // -1 when no passage plays.
    Q_PROPERTY(int playingPassage READ playingPassage NOTIFY playingChanged)

public:
    explicit WordExamDetailsPage(QObject *parent = nullptr);

    qint64 bookWordId() const { return bookWordId_; }
    void setBookWordId(qint64 id);
    QString type() const { return type_; }
    void setType(const QString &type);
    int playingGroup() const { return playingGroup_; }
    int playingSentence() const { return playingSentence_; }
    int playingPassage() const { return playingPassage_; }

    Q_INVOKABLE void playSentence(const QString &address, int group, int sentence);
    Q_INVOKABLE void playBook(const QString &address, int passage);

signals:
    void paramsChanged();
    void playingChanged();

protected:
    void watch() override;
    QCoro::Task<void> reload(platform::Container &scope) override;

private:
    void readState();
    void followPlaying();

    qint64 bookWordId_ = 0;
    QString type_;
    platform::Subscription<platform::AsyncValue<WordExamMoreBean>> subscription_;
    int playingGroup_ = -1;
    int playingSentence_ = -1;
    int playingPassage_ = -1;
};

} // namespace movra::features::wordbook::word_elaboration
