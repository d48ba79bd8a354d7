#!/usr/bin/env python3
"""The real movra's PK lobby ("/game") against the API stand-in program, at
the walked window size (real_program.walked_sizes).

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
One run, logged in by the stored token, from the wordbook home: the game
banner opens the lobby, whose background, badges and cards stand on the
static host's and our own pictures; the team card asks for today's count,
slides in the static host's two halves, asks for a team match (gameType
2) and reveals the stand-in's teams of three; the battle's route (its
placeholder page) opens; back, the lobby shows again and asks for the
count once more.

Every wait is for something seen (a pixel of the window, the stand-in's
request log) with a limit; taps repeat until their effect shows.
Screenshots go to the given folder.

usage: word_game_lobby_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

COUNT = "user-pk/getUserDayPk"
MATCH = "user-pk/matchUserPk"
SIZES = ((1280, 720),)
# Window points per size: the home's game banner, the lobby's team card
# (its green), a spot of each sliding half (top left blue, bottom right
# red), the own team's band (left) and the back arrow.
POINTS = {
    (1280, 720): {"banner": (1000, 625), "team_card": (739, 470), "left_half": (60, 200),
                  "right_half": (1220, 560), "back": (22, 22)},
}


def near(colour, wanted, slack=40):
    return all(abs(c - w) <= slack for c, w in zip(colour, wanted))


class Page(rp.WindowPicture):
    def home(self, points):
        """The home's purple game banner."""
        r, g, b = self.at(*points["banner"])
        return b > 200 and r < 170 and g < 130

    def lobby(self, points):
        """The team card's green and no overlay."""
        r, g, b = self.at(*points["team_card"])
        return g > 150 and r < 200 and b < 190 and g > r + 20

    def halves(self, points):
        """Both halves of the static host slid in."""
        return near(self.at(*points["left_half"]), (0x3D, 0x7B, 0xFF)) and \
            near(self.at(*points["right_half"]), (0xFF, 0x5B, 0x5B))

    def team_band(self):
        """The own team's band: the team gradient's orange (drawn soft) at
        the window's left edge, where nothing else of that colour stands."""
        return bool(self.blobs_where(lambda r, g, b: near((r, g, b), (0xFF, 0x84, 0x1A), 30), 200, 40))

    def static_background(self):
        """The static host's lobby background: its violet-blue gradient
        behind the bar (no flat colour of the page's own)."""
        r, g, b = self.at(self.size[0] // 2, 3)
        return near((r, g, b), (0x5B, 0x7C, 0xFF), 50)

    def placeholder(self, points):
        """A page other than home, lobby and overlay: the route tables' light page."""
        r, g, b = self.at(self.size[0] // 2, self.size[1] // 2)
        return r > 220 and g > 220 and b > 220


def lobby_case(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "word-game-lobby", "/wordbook", Page)
    points = POINTS[size]
    try:
        run.start(lambda p: p.home(points))
        lobby = run.tap_until(points["banner"], lambda p: p.lobby(points), 40, every=4.0)
        if not run.says(bool(lobby), "the home's game banner opens the lobby with its four cards"):
            return
        shown = run.still(lambda p: p.lobby(points) and p.static_background(), 30)
        run.says(bool(shown), "the lobby stands on the static host's background")
        run.shot("lobby", shown)
        counted = len(stand_in.calls_to(COUNT))
        run.says(counted >= 1, "the lobby asked for today's games (%d)" % counted)

        sliding = run.tap_until(points["team_card"], lambda p: p.halves(points), 30, every=5.0)
        if not run.says(bool(sliding), "the team card slides in the static host's two halves"):
            return
        run.shot("matching", sliding)
        run.says(len(stand_in.calls_to(COUNT)) > counted, "the team card asked for today's count first")
        revealed = run.until(lambda p: p.halves(points) and p.team_band(), 20)
        if run.says(bool(revealed), "the match reveals the teams on their bands"):
            run.shot("team-reveal", revealed)
        matches = [rp.call_argument(c, "gameType") for c in stand_in.calls_to(MATCH)]
        run.says(matches == [2], "one team match was asked for (gameType %s)" % matches)

        battle = run.until(lambda p: p.placeholder(points), 30)
        if not run.says(bool(battle), "the battle's route opens after the reveal"):
            return
        run.shot("battle-route", battle)
        counted = len(stand_in.calls_to(COUNT))
        back = run.tap_until(points["back"], lambda p: p.lobby(points) and len(stand_in.calls_to(COUNT)) > counted,
                             30, every=3.0)
        if run.says(bool(back), "back from the battle the lobby shows again and asks for the count"):
            run.shot("back-in-lobby", back)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            lobby_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
