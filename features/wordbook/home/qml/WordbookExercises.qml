pragma Singleton
import QtQml

// The home's exercise entries in display order: the id is the content
// picker's exerciseType; the icon file of ids 10 and 5 differs from the id.
QtObject {
    readonly property var items: [
        { itemId: 7, label: "随身听", icon: "assets/image/word-book/exercise/7.png" },
        { itemId: 1, label: "报听写", icon: "assets/image/word-book/exercise/1.png" },
        { itemId: 9, label: "消消乐", icon: "assets/image/word-book/exercise/9.png" },
        { itemId: 10, label: "中英互译", icon: "assets/image/word-book/exercise/2.png" },
        { itemId: 5, label: "单词拼写", icon: "assets/image/word-book/exercise/10.png" },
        { itemId: 13, label: "朗读测评", icon: "assets/image/word-book/exercise/13.png" }
    ]

    // The items cut into rows of `size`, the last one filled up with nulls.
    function rows(size) {
        const out = []
        for (let i = 0; i < items.length; i += size) {
            const row = items.slice(i, i + size)
            while (row.length < size)
                row.push(null)
            out.push(row)
        }
        return out
    }
}
