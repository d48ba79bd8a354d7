/*
 * Checks the selection state of word cards at two levels: a controller that holds one optional
 * selected id plus lists of expanded and revealed ids, and a per-row builder that turns this into
 * three flags for its own word id. Changes travel from the controller to its listeners, and from
 * there to the row's `flagsChanged`. The tests compare the state after an action with the number
 * of notifications it caused, then cover removal of a listener mid-notification, rows that stay
 * quiet about other words, and a controller that dies before its row.
 */
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/providers/word_selection_builder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook {
namespace {

using Cards = WordCardSelectionController;
using Step = std::function<void(Cards &)>;

// The lists are compared as vectors, so order counts: after select(1) and select(2) the expanded
// ids must read {1, 2}.
struct CardsState
{
    std::optional<qint64> selected;
    std::vector<qint64> expanded;
    std::vector<qint64> revealed;
    bool operator==(const CardsState &) const = default;
};

CardsState stateOf(const Cards &cards) { return {cards.selectedId(), cards.expandedIds(), cards.revealedIds()}; }

TEST(WordCardSelectionController, NotifiesOnceWhenSomethingChangedAndNeverOtherwise)
{
    // `setup` runs first; then `step`, whose notifications are counted.
    const struct
    {
        const char *name;
        Step setup;
        Step step;
        int notifications;
        CardsState after;
    } cases[] = {
        {"select sets, expands, does not reveal", {}, [](Cards &c) { c.select(1); }, 1, {1, {1}, {}}},
        {"select with reveal changes three things, notifies once", {},
         [](Cards &c) { c.select(1, {.expand = true, .reveal = true}); }, 1, {1, {1}, {1}}},
        {"select without expand", {}, [](Cards &c) { c.select(1, {.expand = false}); }, 1, {1, {}, {}}},
        {"selecting the selected expanded id again", [](Cards &c) { c.select(1); },
         [](Cards &c) { c.select(1); }, 0, {1, {1}, {}}},
        {"selecting it again with reveal", [](Cards &c) { c.select(1); },
         [](Cards &c) { c.select(1, {.expand = true, .reveal = true}); }, 1, {1, {1}, {1}}},
        {"selecting it again without expand never collapses", [](Cards &c) { c.select(1); },
         [](Cards &c) { c.select(1, {.expand = false}); }, 0, {1, {1}, {}}},
        {"another select keeps the earlier card expanded", [](Cards &c) { c.select(1); },
         [](Cards &c) { c.select(2); }, 1, {2, {1, 2}, {}}},
        {"reveal twice notifies once", [](Cards &c) { c.reveal(3); }, [](Cards &c) { c.reveal(3); }, 0,
         {std::nullopt, {}, {3}}},
        {"remove of an unknown id", [](Cards &c) { c.select(1); }, [](Cards &c) { c.remove(9); }, 0,
         {1, {1}, {}}},
        {"remove of the selected, expanded, revealed id", [](Cards &c) { c.select(1, {.reveal = true}); },
         [](Cards &c) { c.remove(1); }, 1, {std::nullopt, {}, {}}},
        {"remove of an id only revealed", [](Cards &c) { c.select(1); c.reveal(2); },
         [](Cards &c) { c.remove(2); }, 1, {1, {1}, {}}},
        {"clearExpanded keeps selection and reveals", [](Cards &c) { c.select(1, {.reveal = true}); },
         [](Cards &c) { c.clearExpanded(); }, 1, {1, {}, {1}}},
        {"clearExpanded with nothing expanded", [](Cards &c) { c.select(1, {.expand = false}); },
         [](Cards &c) { c.clearExpanded(); }, 0, {1, {}, {}}},
        {"reset of a fresh controller", {}, [](Cards &c) { c.reset(); }, 0, {}},
        {"reset after changes", [](Cards &c) { c.select(1); c.select(2, {.reveal = true}); },
         [](Cards &c) { c.reset(); }, 1, {}},
        {"reset of only a revealed id", [](Cards &c) { c.reveal(5); }, [](Cards &c) { c.reset(); }, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Cards cards;
        // Cases with `{}` as setup hold an empty std::function, which throws when called.
        if (c.setup)
            c.setup(cards);
        int heard = 0;
        // Both observers attach after the setup, so its notifications stay out of the count: in
        // "reveal twice" the setup's reveal(3) goes unheard and the step's must add 0.
        cards.addListener([&] { ++heard; });
        QSignalSpy signal(&cards, &Cards::changed);
        c.step(cards);
        EXPECT_EQ(heard, c.notifications);
        EXPECT_EQ(signal.count(), c.notifications);
        EXPECT_EQ(stateOf(cards), c.after);
    }
}

TEST(WordCardSelectionController, ListenersRunInOrderAndCanLeaveWhileNotified)
{
    Cards cards;
    QStringList heard;
    // Declared ahead because the first listener captures it by reference; the real id is in place
    // before the first select notifies anyone.
    Cards::ListenerId second = 0;
    cards.addListener([&] {
        heard << "first";
        // On select(1) this takes "second" out before its turn, so it never runs, while "third"
        // must still be reached. On select(2) the same id is removed again and must change
        // nothing.
        cards.removeListener(second);
    });
    second = cards.addListener([&] { heard << "second"; });
    cards.addListener([&] { heard << "third"; });
    cards.select(1);
    cards.select(2);
    EXPECT_EQ(heard, (QStringList{"first", "third", "first", "third"}));
}

TEST(WordSelectionBuilder, ARowHearsOnlyChangesOfItsOwnTriple)
{
    Cards cards;
    WordSelectionBuilder a, b, c;
    a.setWordId(1);
    b.setWordId(2);
    c.setWordId(3);
    for (auto *row : {&a, &b, &c})
        row->setController(&cards);
    // The spies start after the rows are connected, so only changes from here on are counted.
    QSignalSpy heardA(&a, &WordSelectionBuilder::flagsChanged);
    QSignalSpy heardB(&b, &WordSelectionBuilder::flagsChanged);
    QSignalSpy heardC(&c, &WordSelectionBuilder::flagsChanged);

    cards.select(1, {.expand = true, .reveal = true});
    EXPECT_EQ(a.flags(), (WordCardFlags{true, true, true}));
    // Selecting 2 takes the selection from 1 but leaves 1 expanded and revealed, so rows a and b
    // both change.
    cards.select(2);
    EXPECT_EQ(a.flags(), (WordCardFlags{false, true, true}));
    EXPECT_EQ(b.flags(), (WordCardFlags{true, true, false}));
    cards.reveal(2);
    // Row a heard select(1) and the loss of its selection, row b heard select(2) and reveal(2).
    // None of these touched word 3.
    EXPECT_EQ(heardA.count(), 2);
    EXPECT_EQ(heardB.count(), 2);
    EXPECT_EQ(heardC.count(), 0);

    // Moved to another controller, the row follows it and leaves the old one.
    Cards other;
    other.select(3);
    c.setController(&other);
    EXPECT_EQ(c.flags(), (WordCardFlags{true, true, false}));
    EXPECT_EQ(heardC.count(), 1);
    // The old controller now has word 3 selected, yet row c must follow `other` only: its flags
    // end up empty, and the single further signal comes from the reset.
    cards.select(3);
    other.reset();
    EXPECT_EQ(c.flags(), WordCardFlags{});
    EXPECT_EQ(heardC.count(), 2);

    // A new id recomputes at once.
    a.setWordId(2);
    // Word 2 was expanded and revealed earlier, and select(3) on `cards` has since taken its
    // selection.
    EXPECT_EQ(a.flags(), (WordCardFlags{false, true, true}));
}

TEST(WordSelectionBuilder, AControllerGoneFirstLeavesTheRowWithoutFlags)
{
    WordSelectionBuilder row;
    row.setWordId(4);
    {
        // The inner scope destroys the controller while the row is still attached to it.
        Cards cards;
        row.setController(&cards);
        cards.select(4);
        EXPECT_TRUE(row.selected());
    }
    EXPECT_EQ(row.controller(), nullptr);
    row.setWordId(5); // no listener of a dead controller is touched
    EXPECT_EQ(row.flags(), WordCardFlags{});
}

} // namespace
} // namespace movra::features::wordbook
