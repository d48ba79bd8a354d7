import QtQuick
import QtQuick.Window
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Sentence cards and lists, the rule text, tab bars, the filter menu and
// cover switch, the pull-to-refresh list, the selection sheets and the
// dialogs of the family, on the stand-in's sample text.
Column {
    id: sentences

    readonly property bool settled: menu.menuOpen
    readonly property var samples: typeof sentenceSamples !== "undefined" ? sentenceSamples : []
    readonly property real tileWidth: Math.min(width, 420)

    spacing: 14

    GallerySection {
        title: "SentenceList, SentenceItem (covers, the spoken word framed, grammar colours)"
        Rectangle {
            width: sentences.tileWidth; height: 360; color: Theme.colors.surface
            SentenceList {
                anchors.fill: parent
                itemCount: Math.min(12, sentences.samples.length)
                currentIndex: 1
                itemBuilder: Component {
                    SentenceItem {
                        width: ListView.view ? ListView.view.width : 0
                        readonly property var sample: sentences.samples[index]
                        english: sample.english
                        chinese: sample.chinese
                        words: sample.words
                        isCurrent: index === 1
                        highlightWordIndex: 1
                        coverChinese: index % 3 === 2
                        coverEnglish: index % 3 === 0 && index > 0
                        warmCover: index === 3
                        showGrammarColors: index === 4
                        fontSize: Sizing.rpx(32)
                    }
                }
            }
        }
        Rectangle {
            width: sentences.tileWidth; height: ruleText.height + 16; color: Theme.colors.surface
            RuleRichText { id: ruleText; x: 8; y: 8; width: parent.width - 16
                           html: typeof ruleSampleHtml !== "undefined" ? ruleSampleHtml : "" }
        }
    }

    GallerySection {
        title: "CommonTabBar: underline, capsule, material; scrollable with more labels"
        Column {
            width: sentences.tileWidth
            spacing: 6
            CommonTabBar { width: parent.width; height: 44; index: 1; tabs: ["全部", "未掌握", "已掌握"] }
            CommonTabBar { width: parent.width; height: 44; index: 0; appearance: "capsule"; tabs: ["课文", "单词", "练习"] }
            CommonTabBar { width: parent.width; height: 44; index: 2; appearance: "material"
                           dividerColor: Theme.colors.dialogDivider; tabs: ["一", "二", "三", "四"] }
            CommonTabBar { width: parent.width; height: 44; index: 0
                           tabs: ["第一单元", "第二单元", "第三单元", "第四单元", "第五单元", "第六单元", "第七单元"] }
        }
    }

    GallerySection {
        title: "TopOperateBar, CoverModeButtons, WordSelectMenu (open)"
        Column {
            width: sentences.tileWidth
            spacing: 8
            TopOperateBar { width: parent.width; title: "单词数：42"; coverIndex: 1
                            filterItems: ["全部", "未掌握", "已掌握"]; filterIndex: 0 }
            TopOperateBar { width: parent.width; title: "12/30 词"; coverIndex: 0 }
            Row {
                spacing: 12
                height: 230
                WordSelectMenu {
                    id: menu
                    items: ["全部", "未掌握", "已掌握"]
                    selectedIndex: 2
                    dropdownHeight: Sizing.landscapeRpx(260)
                }
                // The menu opens once the section is in a window.
                Timer {
                    interval: 1
                    running: menu.Window.window !== null && !menu.menuOpen
                    onTriggered: menu.open()
                }
                WordSelectMenu { triggerStyle: "edit"; items: ["修改内容", "新增内容页", "删除本页"] }
                WordSelectMenu { triggerStyle: "transparent"; items: ["高频", "中频", "低频"]; selectedIndex: 0 }
            }
        }
    }

    GallerySection {
        title: "AppRefresh: a list whose footer says there is no more, and the empty view"
        Rectangle {
            width: sentences.tileWidth / 2 - 5; height: 260; color: Theme.colors.surface
            AppRefresh {
                anchors.fill: parent
                hasMore: false
                refreshAction: function() {}
                loadMoreAction: function() {}
                builder: Component {
                    ListView {
                        model: 4
                        delegate: Text { width: 200; height: 40; text: "第 " + (index + 1) + " 条"
                                         font.family: Theme.fontFamily; verticalAlignment: Text.AlignVCenter; leftPadding: 12 }
                    }
                }
            }
        }
        Rectangle {
            width: sentences.tileWidth / 2 - 5; height: 260; color: Theme.colors.surface
            AppRefresh { anchors.fill: parent; isEmpty: true; refreshAction: function() {} }
        }
    }

    GallerySection {
        title: "SpeedSelectSheet, LoopSelectSheet"
        Rectangle { width: sentences.tileWidth; height: 300; color: Theme.colors.mask
                    SpeedSelectSheet { currentIndex: 2 } }
        Rectangle { width: sentences.tileWidth; height: 220; color: Theme.colors.mask
                    LoopSelectSheet { currentLoopId: 5 } }
    }

    GallerySection {
        title: "AppTextInputDialog, PdfUrlModal, ContactServicePopup, AiUseTipsDialog, AppUpdateDialog"
        Rectangle { width: sentences.tileWidth; height: 340; color: Theme.colors.mask
                    AppTextInputDialog { title: "新增单元"; hintText: "请输入词本单元标题" } }
        Rectangle { width: sentences.tileWidth; height: 420; color: Theme.colors.mask
                    PdfUrlModal { pdfUrl: "https://files.example.invalid/exports/words-unit-1.pdf" } }
        Rectangle { width: sentences.tileWidth; height: 520; color: Theme.colors.mask
                    ContactServicePopup {} }
        Rectangle { width: sentences.tileWidth; height: 420; color: Theme.colors.mask
                    AiUseTipsDialog {
                        title: "用户使用功能提示"
                        model: QtObject {
                            property var tips: ({ hasValue: true, isLoading: false, value: typeof ruleSampleHtml !== "undefined" ? ruleSampleHtml : "" })
                            function isBlank(text) { return String(text).trim().length === 0 }
                            function retry() {}
                        }
                    } }
        Rectangle { width: sentences.tileWidth; height: 220; color: Theme.colors.mask
                    AppUpdateDialog {
                        model: QtObject {
                            property bool running: true
                            property bool forced: true
                            property string message: "发现新版本 2.0：更快的跟读和更清晰的单词卡。"
                            property string confirmLabel: "更新中…"
                        }
                    } }
    }
}
