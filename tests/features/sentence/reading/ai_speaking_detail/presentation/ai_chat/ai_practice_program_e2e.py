#!/usr/bin/env python3
"""The real movra's AI conversation tab of a scene book against the API
stand-in program, logged in by the stored token, at the walked window size
(real_program.walked_sizes; the tab's window tests draw all three).

Runs inside an X display with a session bus and a PulseAudio null sink of
its own whose monitor is the microphone (real_program.SoundServer):

  opened    a tap on the "AI对话" tab opens the conversation: the scene's
            application is primed and the prologue's voice is fetched
  typed     the keyboard switch, a typed line and Enter: the application is
            asked with that line and its reply's voice is fetched and played
            by itself
  spoken    back to the voice bar, "点击对话" records the generated WAV
            played into the microphone; finished, it is recognised,
            normalised and answered in turn, and that reply plays too

What happened is read from the stand-in's log; the tab strip and the bar's
controls stand in a table per window size. Screenshots go to the given
folder.

usage: ai_practice_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, *([".."] * 6), "support"))
sys.path.insert(0, os.path.join(HERE, "..", "pages"))
import real_program as rp  # noqa: E402
import scene_book_program_e2e as book  # noqa: E402

APP = "outside/app"
VOICE = "abilityEnglish/sentenceVoice"
NORMALISE = "abilityEncryption/textTranslate"
PROLOGUE = "Hello! How can I help you?"
TYPED = "i want tea"
SIZES = ((1280, 720),)

# Per window size: the AI tab, the bar's left switch, its middle (the talk
# button, the text field, the recording capsule).
POINTS = {
    (1280, 720): {"tab": (950, 24), "switch": (216, 675), "middle": (640, 675)},
}


def spoken(stand_in):
    """The sentences whose voices were fetched, oldest first."""
    return [rp.call_argument(call, "sentence") for call in stand_in.calls_to(VOICE)]


def prompts(stand_in):
    """What the conversation turns sent as the pupil's line."""
    said = []
    for call in stand_in.calls_to(APP):
        body = call.get("body") or ""
        try:
            data = rp.json.loads(body) if isinstance(body, str) else body
        except ValueError:
            continue
        text = (data.get("input") or {}).get("prompt")
        if text is not None:
            said.append(text)
    return said


def walk(check, program, stand_in_program, port, size, shots, sound, wav):
    points = POINTS[tuple(size)]
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "ai-practice", book.LOCATION, book.Page)
    try:
        run.start(book.under(book.LAYOUTS[0]["tabs"][0]))
        opened = run.tap_until(points["tab"], lambda p: PROLOGUE in spoken(stand_in), 30, every=4.0)
        if not run.says(bool(opened), "the AI tab fetches the prologue's voice"):
            return
        run.says(len(stand_in.calls_to(APP)) >= 1, "the scene's application was primed")
        run.shot("opened")

        rp.tap(*points["switch"])
        rp.wait_for(lambda: False, 1.0)
        rp.tap(*points["middle"])
        for letter in TYPED:
            rp.press_key("space" if letter == " " else letter)
        rp.press_key("Return")
        asked = rp.wait_for(lambda: TYPED in prompts(stand_in), 20)
        if not run.says(bool(asked), "the typed line is sent to the application"):
            return
        replied = rp.wait_for(lambda: any(s and s.startswith("You said:") for s in spoken(stand_in)), 20)
        run.says(bool(replied), "the reply's voice is fetched and plays by itself")
        run.shot("typed")

        rp.tap(*points["switch"])
        rp.wait_for(lambda: False, 1.0)
        voices = len(spoken(stand_in))
        for _ in range(3):
            before = rp.Shot().window_region(points["middle"][0] - 60, points["middle"][1] - 20, 120, 40)
            started = rp.tap_until(*points["middle"], lambda: run.app.alive() and rp.Shot().window_region(
                points["middle"][0] - 60, points["middle"][1] - 20, 120, 40) != before, 20, every=4)
            if not started:
                break
            sound.speak(wav)
            rp.tap(*points["middle"])
            # The recogniser's log holds the WAV: its effect, the
            # normalisation of what it heard, tells it was asked.
            if rp.wait_for(lambda: stand_in.calls_to(NORMALISE), 20):
                break
            print("note  a take was not sent; recording again", flush=True)
        run.says(bool(stand_in.calls_to(NORMALISE)), "the recording is recognised and its text normalised")
        answered = rp.wait_for(lambda: "Good morning." in prompts(stand_in), 20)
        run.says(bool(answered), "the spoken line is sent to the application")
        played = rp.wait_for(lambda: len(spoken(stand_in)) > voices, 20)
        run.says(bool(played), "the answer to the spoken line plays by itself")
        run.shot("spoken")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    wav = os.path.join(os.path.dirname(os.path.abspath(shots)), "fixtures", "audio", "spoken_orange.wav")
    if not os.path.exists(wav):
        sys.exit("no %s: build the target movra_recording_fixtures" % wav)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer() as sound:
        for size in rp.walked_sizes(SIZES):
            walk(check, program, stand_in_program, port, size, shots, sound, wav)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
