.pragma library

// The design sizes of the home book card per layout: the 23 sizes of the
// progress panel (only the phone has a count width) and the frame's eight.
// scaled() turns a set into logical pixels through `dw`.

const panel = {
    phone: { panelRadius: 12, panelTop: 10, barHeight: 10, sideInset: 12, knobSize: 8, estFont: 10, estGap: 6,
             countsGap: 10, valueFont: 18, labelFont: 11, valueGap: 4, dotSize: 6, dotGap: 4, countsInset: 6,
             countWidth: 48, actionsGap: 10, actionsHeight: 36, actionsInset: 4, actionsRadius: 10,
             actionIcon: 16, actionFont: 11, actionGap: 4, dividerWidth: 1 },
    padPortrait: { panelRadius: 18, panelTop: 15, barHeight: 14, sideInset: 18, knobSize: 12, estFont: 15,
                   estGap: 9, countsGap: 14, valueFont: 27, labelFont: 16, valueGap: 6, dotSize: 9, dotGap: 6,
                   countsInset: 9, countWidth: 0, actionsGap: 14, actionsHeight: 52, actionsInset: 6,
                   actionsRadius: 15, actionIcon: 24, actionFont: 16, actionGap: 6, dividerWidth: 1.5 },
    padLandscape: { panelRadius: 16, panelTop: 13, barHeight: 12, sideInset: 16, knobSize: 10, estFont: 14,
                    estGap: 8, countsGap: 12, valueFont: 24, labelFont: 15, valueGap: 5, dotSize: 8, dotGap: 5,
                    countsInset: 8, countWidth: 0, actionsGap: 12, actionsHeight: 46, actionsInset: 5,
                    actionsRadius: 14, actionIcon: 21, actionFont: 15, actionGap: 5, dividerWidth: 1.5 }
}

function frame(padStyle, bigWords) {
    return padStyle
        ? { edgeInset: 6, labelFont: bigWords ? 24 : 21, iconSize: 21, iconGap: 6, innerSpacing: 15,
            minTabHeight: 45, cornerRadius: 30, minTabWidth: 180 }
        : { edgeInset: 4, labelFont: bigWords ? 16 : 14, iconSize: 14, iconGap: 4, innerSpacing: 10,
            minTabHeight: 30, cornerRadius: 20, minTabWidth: 112 }
}

// Every size through dw(v); a count width of 0 stays 0 (absent).
function scaled(set, dw) {
    const out = {}
    for (const key in set)
        out[key] = set[key] === 0 ? 0 : dw(set[key])
    return out
}
