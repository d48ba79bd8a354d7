#pragma once

// What a dialog's texts measure at each of the window sizes: a dialog sizes
// its text from the theme's dialog styles, so a text keeps its size at every
// window size and is never larger than the dialog title's style.

#include "tests/support/quick_scene.h"

#include "core/theme/app_text_styles.h"

#include <QFont>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <map>

namespace movra::features::wordbook::test {

// Every visible text under `item` (keyed by its text) with its pixel size.
inline void collectTextSizes(QQuickItem *item, std::map<QString, double> &sizes)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            sizes[text] = item->property("font").value<QFont>().pixelSize();
    }
    for (QQuickItem *child : item->childItems())
        collectTextSizes(child, sizes);
}

// Looks at the dialog named `name` at every window size, then goes back to
// the phone's.
inline void expectDialogTextFromTheme(movra::test::QuickScene &scene, const QString &name)
{
    const double largest = core::AppTextStyles::light().dialogTitle.size;
    std::map<QString, double> first;
    for (const auto &size : movra::test::kSceneWindowSizes) {
        scene.resize(size.size);
        QQuickItem *dialog = scene.find(name);
        ASSERT_TRUE(dialog) << name.toStdString() << " at " << size.name;
        std::map<QString, double> sizes;
        collectTextSizes(dialog, sizes);
        ASSERT_FALSE(sizes.empty()) << name.toStdString();
        if (first.empty())
            first = sizes;
        for (const auto &[text, pixels] : sizes) {
            EXPECT_LE(pixels, largest) << text.toStdString() << " at " << size.name;
            EXPECT_EQ(pixels, first[text]) << text.toStdString() << " at " << size.name;
        }
    }
    scene.resize(movra::test::kSceneWindowSizes[0].size);
}

} // namespace movra::features::wordbook::test
