#pragma once

// A widget window with the wordbook home and kit modules, resizable to the
// three layout modes as the root view resizes.

#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "tests/shared/widgets/widget_window.h"

namespace movra::features::wordbook {

class WordbookCardsWindow : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        test::WidgetWindow::SetUp();
        registerWordbookHomeViewsQml(engine);
    }
    void TearDown() override
    {
        test::WidgetWindow::TearDown();
        resizeTo(QSize(390, 844));
    }

    void resizeTo(QSize size)
    {
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        window.resize(size);
        window.contentItem()->setSize(size);
        if (layer)
            layer->setSize(size);
        test::processPending();
    }

    // An item from QML text with the wordbook modules imported.
    QQuickItem *makeCards(const QByteArray &qml)
    {
        return makeFromText("import Movra.Features.Wordbook.WordKit\nimport Movra.Features.Wordbook.Home\n" + qml);
    }
};

} // namespace movra::features::wordbook
