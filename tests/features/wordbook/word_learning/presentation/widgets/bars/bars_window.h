/*
 * Registers the QML types, puts the needed imports before each QML text, and changes layout,
 * scaling and window size together so that they agree.
 */
#pragma once

// A widget window with the word-learning module registered, making the
// bars' views from QML text, at any of the three window sizes.

#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::test {

class WordLearningBarsWindow : public WidgetWindow
{
protected:
    void SetUp() override
    {
        // Both modules are registered before the base sets up the window and before QML text that
        // imports them is loaded.
        features::wordbook::registerWordKitQml(engine);
        features::wordbook::registerWordLearningQml(engine);
        WidgetWindow::SetUp();
    }
    void TearDown() override
    {
        WidgetWindow::TearDown();
        // The size adapter is one shared instance, so a landscape test must put the portrait size
        // back for the tests after it.
        resizeTo(QSize(390, 844));
    }

    void resizeTo(QSize size)
    {
        // The layout is synced first, because the next line reads it to choose the design size.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        if (layer)
            layer->setSize(size);
        processPending();
    }

    QQuickItem *makeBars(const QByteArray &qml)
    {
        return makeFromText("import Movra.Core.Theme\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.WordLearning\n" + qml);
    }
    QQuickItem *child(QQuickItem *root, const char *name) { return find(root, QString::fromLatin1(name)); }
    static QPointF centreOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }
};

} // namespace movra::test
