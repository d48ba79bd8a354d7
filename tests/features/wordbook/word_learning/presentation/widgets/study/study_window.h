#pragma once

// A widget window with the word-learning module registered, making study
// views from QML text over the stand-in's sample words (`words.banana`,
// `words.cake` in the text), on a fake clock.

#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "tests/features/wordbook/word_learning/presentation/widgets/study/study_sample_words.h"
#include "tests/shared/widgets/widget_window.h"

#include "platform/async/clock.h"

#include <QColor>
#include <QQmlContext>

namespace movra::test {

class StudyWindow : public WidgetWindow
{
protected:
    void SetUp() override
    {
        features::wordbook::registerWordLearningQml(engine);
        engine.rootContext()->setContextProperty(
            QStringLiteral("words"),
            QVariantMap{{QStringLiteral("banana"), studySampleWord("banana")},
                        {QStringLiteral("cake"), studySampleWord("cake")}});
        WidgetWindow::SetUp();
    }

    // The views go before the clock their flickers tick on.
    void TearDown() override
    {
        for (QQuickItem *item : window.contentItem()->childItems()) {
            if (item != layer.get())
                delete item;
        }
        WidgetWindow::TearDown();
    }

    QQuickItem *makeStudyView(const QByteArray &qml)
    {
        return makeFromText("import Movra.Core.Theme\nimport Movra.Core.Sizing\n"
                            "import Movra.Features.Wordbook.WordLearning\n" + qml);
    }
    QQuickItem *child(QQuickItem *root, const char *name) { return find(root, QString::fromLatin1(name)); }
    QColor colorOf(QQuickItem *root, const char *name, const char *property = "color")
    {
        QQuickItem *item = child(root, name);
        return item ? item->property(property).value<QColor>() : QColor();
    }
    static QStringList taps(QQuickItem *view) { return view->property("taps").toStringList(); }
    void advance(int ms)
    {
        clock.advance(platform::Millis(ms));
        processPending();
    }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
};

} // namespace movra::test
