/*
 * Reads the sentence and rules samples once, at the call, and sets them on the engine's root
 * context, so call it before loading QML that names them.
 */
#include "tools/widget_gallery/sentences_gallery_setup.h"

#include "tools/widget_gallery/sentence_samples.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace movra::tools {

void installSentencesGallery(QQmlEngine &engine)
{
    const QString dataDir = QStringLiteral(MOVRA_STAND_IN_DATA_DIR);
    engine.rootContext()->setContextProperty(QStringLiteral("sentenceSamples"), readSentenceSamples(dataDir));
    engine.rootContext()->setContextProperty(QStringLiteral("ruleSampleHtml"), readRuleSample(dataDir));
}

} // namespace movra::tools
