#!/usr/bin/env python3
"""The real movra's props page ("/game/my-prop") against the API stand-in
program, at the walked window size (real_program.walked_sizes).

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
One run, logged in by the stored token, from the PK lobby: "我的道具" opens
the props page; the stamina section is scrolled into view, its first card
bought through the exchange dialog and then used through the card dialog;
back, the lobby shows again and reloads the balance the purchase lowered.

Every wait is for something seen (a pixel of the window, the stand-in's
request log) with a limit; taps repeat until their effect shows.
Screenshots go to the given folder.

usage: my_prop_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

PROPS = "user-pk/loadUserPkProps"
PAY = "goods-info/userPayGoods"
USE = "user-pk/usePkProps"
LEVEL = "user-pk/loadUserPkInfo"
SIZES = ((1280, 720),)
# Window points per size: the lobby's team card (its green), its props
# entry, the first game prop's buy button, the dialog's "同意并继续", the
# middle of the content (for the wheel) and the back arrow.
POINTS = {
    (1280, 720): {"team_card": (739, 470), "props_entry": (1235, 130), "first_buy": (1161, 370),
                  "agree": (714, 400), "content": (640, 500), "back": (10, 22)},
}


def orange(r, g, b):
    return r > 230 and 100 < g < 160 and b < 70


def yellow(r, g, b):
    return r > 230 and g > 170 and b < 70


class Page(rp.WindowPicture):
    def lobby(self, points):
        """The team card's green."""
        r, g, b = self.at(*points["team_card"])
        return g > 150 and r < 200 and b < 190 and g > r + 20

    def props(self, points):
        """The light page with the first buy button's orange."""
        r, g, b = self.at(self.size[0] // 2, self.size[1] - 10)
        return r > 220 and g > 210 and orange(*self.at(*points["first_buy"]))

    def use_buttons(self):
        """The boxes of the "使用卡片" buttons (their yellow half) at the
        cards' right end, top to bottom."""
        found = [b for b in self.blobs_where(yellow, 60) if b[0] > self.size[0] * 0.7]
        return sorted(found, key=lambda b: b[1])

    def buy_left_of(self, box):
        """The centre of the orange button left of a use button, in its row."""
        top, bottom = box[1], box[3]
        row = [b for b in self.blobs_where(orange, 60) if b[2] < box[0] and b[1] <= bottom and b[3] >= top]
        if not row:
            return None
        b = max(row, key=lambda b: b[2])
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)


def centre(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def props_case(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "my-prop", "/game", Page)
    points = POINTS[size]
    try:
        run.start(lambda p: p.lobby(points))
        opened = run.tap_until(points["props_entry"], lambda p: p.props(points), 30, every=4.0)
        if not run.says(bool(opened), "the lobby's props entry opens the props page"):
            return
        run.says(len(stand_in.calls_to(PROPS)) >= 1, "the props page loaded the props")
        run.shot("props", opened)

        rp.wheel(*points["content"], 15)
        scrolled = run.until(lambda p: len(p.use_buttons()) >= 1 and p.buy_left_of(p.use_buttons()[0]), 20)
        if not run.says(bool(scrolled), "the stamina section scrolls into view with its two buttons"):
            return
        use_at = centre(scrolled.use_buttons()[0])
        buy_at = scrolled.buy_left_of(scrolled.use_buttons()[0])
        run.shot("stamina", scrolled)

        # The exchange dialog, then the purchase.
        dialog = run.tap_until(buy_at, lambda p: not yellow(*p.at(*use_at)), 20, every=3.0)
        if not run.says(bool(dialog), "the buy button opens the exchange dialog over the page"):
            return
        run.shot("exchange-dialog", dialog)
        bought = run.tap_until(points["agree"], lambda p: len(stand_in.calls_to(PAY)) >= 1 and yellow(*p.at(*use_at)),
                               20, every=4.0)
        paid = [rp.call_argument(c, "goodsId") for c in stand_in.calls_to(PAY)]
        if not run.says(bool(bought) and paid == [303], "the purchase went out once (goodsId %s) and the dialog closed"
                        % paid):
            return
        run.shot("bought", bought)

        # The card dialog, then the use.
        card = run.tap_until(use_at, lambda p: not yellow(*p.at(*use_at)), 20, every=3.0)
        if not run.says(bool(card), "the use button opens the card dialog"):
            return
        run.shot("card-dialog", card)
        used = run.tap_until(points["agree"], lambda p: len(stand_in.calls_to(USE)) >= 1 and yellow(*p.at(*use_at)),
                             20, every=4.0)
        sent = [rp.call_argument(c, "goodsId") for c in stand_in.calls_to(USE)]
        if not run.says(bool(used) and sent == [303], "the card was used once (goodsId %s) and the dialog closed"
                        % sent):
            return
        run.shot("used", used)

        levels = len(stand_in.calls_to(LEVEL))
        back = run.tap_until(points["back"], lambda p: p.lobby(points) and len(stand_in.calls_to(LEVEL)) > levels,
                             30, every=3.0)
        if run.says(bool(back), "back, the lobby shows again and reloads the balance"):
            shown = run.still(lambda p: p.lobby(points), 10)
            run.shot("back-in-lobby", shown or back)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            props_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
