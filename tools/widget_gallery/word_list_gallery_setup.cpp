/*
 * Registers the wordbook views and puts a list model of sample rows, owned by the engine, in the
 * root context.
 */
#include "tools/widget_gallery/word_list_gallery_setup.h"

#include "tools/widget_gallery/word_list_samples.h"

#include "core/theme/qml_theme.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace movra::tools {

void installWordListGallery(QQmlEngine &engine)
{
    // The kit's views, and the home's for the home cards' section.
    features::wordbook::registerWordbookHomeViewsQml(engine);
    auto *model = new features::wordbook::WordListItemModel(&engine);
    model->setItems(readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR)));
    engine.rootContext()->setContextProperty(QStringLiteral("wordListSamples"), model);
    // An unset or non-numeric variable reads as 0 and leaves the theme alone.
    if (qEnvironmentVariableIntValue("MOVRA_GALLERY_BIG_WORDS") == 1) {
        core::QmlTheme *theme = core::QmlTheme::of(engine);
        // reset() takes both settings, so the current skin is passed back in to keep it.
        theme->reset(theme->current().skin, true);
    }
}

} // namespace movra::tools
