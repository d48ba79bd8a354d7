/*
 * Registers the word-learning QML module and publishes the sample course's words as a map from
 * word name to bean map. Each word goes from sample record to JSON to bean; no server is started,
 * and the addresses in the JSON are passed on as they stand.
 */
#include "tools/widget_gallery/word_learning_study_gallery_setup.h"

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace movra::tools {

void installWordLearningStudyGallery(QQmlEngine &engine)
{
    features::wordbook::registerWordLearningQml(engine);
    const WordbookSampleData data(MOVRA_STAND_IN_DATA_DIR);
    QVariantMap samples;
    for (const SampleWord *word : data.wordsOfCourse(kWordLearningSampleCourse)) {
        const platform::Json json = wordLearningWordJson(*word, WordbookSampleData::wordJson(*word, false, false));
        // insert() replaces, so of two words with the same name the later one stays.
        samples.insert(QString::fromStdString(word->wordName),
                       features::wordbook::BookUnitWordBean::fromJson(json).toVariantMap());
    }
    engine.rootContext()->setContextProperty(QStringLiteral("studySamples"), samples);
}

} // namespace movra::tools
