.pragma library

// The title and explanation of each guide step, by target.
const steps = {
    textbook: { title: "切换教材", text: "在这里选择年级和教材，找到正在学习的单词书。" },
    study: { title: "单元学习", text: "进入单元列表，按课本进度开始学习单词。" },
    review: { title: "单元复习", text: "在这里复习学过的单词。没有待复习内容时，会显示“暂无复习”。" },
    learningSteps: { title: "左右滑动，学读练拼写", text: "左右滑动学习卡片，切换学、读、练、拼、写；也可以点击上方步骤。" }
}

function titleOf(target) { return steps[target] ? steps[target].title : "" }
function textOf(target) { return steps[target] ? steps[target].text : "" }
