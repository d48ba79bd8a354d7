#!/usr/bin/env python3
"""Writes the stand-in's sample textbook text: 500 English sentences with
Chinese translations, word lists with colours and grammar colours, and the
spoken timings of the words (punctuation has none); and a rules text in
HTML. Run from the repository root; the results are committed."""
import json
import random

random.seed(7)
subjects = [("I", "我"), ("You", "你"), ("Tom", "汤姆"), ("My sister", "我的妹妹"), ("The teacher", "老师"),
            ("We", "我们"), ("They", "他们"), ("Lucy", "露西"), ("Our class", "我们班"), ("The little cat", "小猫")]
verbs = [("like", "喜欢"), ("read", "读"), ("draw", "画"), ("want", "想要"), ("see", "看见"),
         ("clean", "打扫"), ("find", "找到"), ("carry", "搬"), ("love", "爱"), ("need", "需要")]
objects = [("the red apple", "那个红苹果"), ("a story book", "一本故事书"), ("the blue sky", "蓝色的天空"),
           ("our classroom", "我们的教室"), ("a new kite", "一只新风筝"), ("the old map", "那张旧地图"),
           ("some fresh milk", "一些新鲜牛奶"), ("the big box", "那个大箱子"), ("my best friend", "我最好的朋友"),
           ("a green bike", "一辆绿色自行车")]
tails = [("every day", "每天"), ("after school", "放学后"), ("in the morning", "在早上"), ("at home", "在家"),
         ("", "")]
colours = [None, None, None, "#2D8CF0", "#E6553A", "#19BE6B"]
grammar = [("rgba(255, 112, 0, 0.18)", "subject"), ("rgba(45, 140, 240, 0.18)", "verb"),
           ("rgba(25, 190, 107, 0.18)", "object")]

sentences = []
for n in range(500):
    s = subjects[n % len(subjects)]
    v = verbs[(n // len(subjects)) % len(verbs)]
    o = objects[(n * 7) % len(objects)]
    t = tails[(n * 3) % len(tails)]
    verb = v[0] if s[0] in ("I", "You", "We", "They") else v[0] + ("es" if v[0].endswith(("sh", "ch")) else "s")
    if verb == "carrys":
        verb = "carries"
    words_en = s[0].split() + [verb] + o[0].split() + (t[0].split() if t[0] else [])
    end = "!" if n % 9 == 4 else "."
    text = " ".join(words_en) + end
    cn = s[1] + t[1] + v[1] + o[1] + ("！" if end == "!" else "。")
    text_list = []
    timings = []
    clock = 0
    parts = [(w, 0) for w in s[0].split()] + [(verb, 1)] + [(w, 2) for w in o[0].split()] + \
            [(w, -1) for w in (t[0].split() if t[0] else [])]
    for w, role in parts:
        entry = {"words": w}
        colour = random.choice(colours)
        if colour:
            entry["wordsColor"] = colour
        text_list.append(entry)
        length = 180 + 40 * len(w)
        timings.append({"beginTime": clock, "endTime": clock + length, "word": w})
        clock += length + 60
    text_list.append({"words": end})
    grammar_list = []
    for colour, tag in grammar:
        span = {"subject": s[0], "verb": verb, "object": o[0]}[tag]
        grammar_list.append({"backgroundColor": colour, "tagName": tag, "tagType": tag, "text": span,
                             "textId": n * 10 + len(grammar_list)})
    sentences.append({
        "sentenceId": 10000 + n,
        "showOrder": n + 1,
        "nameEn": text,
        "nameCn": cn,
        "startMillisecond": n * 4000,
        "textList": text_list,
        "sentenceWordsTimeData": timings,
        "grammarList": grammar_list,
    })

with open("tools/api_stand_in/data/unit/getBookPageSentenceList.json", "w", encoding="utf-8") as f:
    json.dump(sentences, f, ensure_ascii=False, separators=(",", ":"))
    f.write("\n")

rules = ("<p><b>兑换规则</b></p>"
         "<ol><li>每位同学每周可兑换一次实物商品。</li>"
         "<li>兑换成功后，商品将在 <span style=\"color:#FF7000\">7 个工作日</span>内寄出。</li>"
         "<li>金币一经兑换不予退还。</li></ol>"
         "<p>如有疑问，请查看<a href=\"https://help.example.invalid/exchange\">帮助中心</a>"
         "或写信至 <a href=\"mailto:help@example.invalid\">help@example.invalid</a>。</p>"
         "<p><img src=\"https://tracker.example.invalid/pixel.png\">以上规则由平台解释。</p>")
with open("tools/api_stand_in/data/gallery/ruleText.json", "w", encoding="utf-8") as f:
    json.dump(rules, f, ensure_ascii=False)
    f.write("\n")
