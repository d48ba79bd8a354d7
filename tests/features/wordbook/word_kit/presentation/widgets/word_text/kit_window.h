#pragma once

// A widget window with the wordbook presentation module registered, making
// views of the word-list kit from QML text.

#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::test {

class KitWindow : public WidgetWindow
{
protected:
    void SetUp() override
    {
        features::wordbook::registerWordKitQml(engine);
        WidgetWindow::SetUp();
    }

    QQuickItem *makeKitView(const QByteArray &qml)
    {
        return makeFromText("import Movra.Core.Theme\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.WordKit\n" + qml);
    }

    QQuickItem *child(QQuickItem *root, const char *name) { return find(root, QString::fromLatin1(name)); }
};

} // namespace movra::test
