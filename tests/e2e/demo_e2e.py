#!/usr/bin/env python3
"""Drives the real demo window with xdotool and checks what a person would.

Run by demo_e2e.sh, which provides the X server (DISPLAY), the sample table
(ten records, one a day from DAY-3 to DAY+6) and the artifacts folder. Every
step acts with real mouse clicks, drags and key presses, then waits (by
polling, with a time limit) until the table file and a screenshot of the
window show the expected result. A failing step names itself, saves the
screenshot it last saw and stops the run.
"""
import argparse
import datetime as dt
import os
import re
import sqlite3
import struct
import subprocess
import sys
import time
import zlib

# --- Where things are ---------------------------------------------------------
# Window coordinates (the window is 858 x 650 and has no frame under a bare
# Xvfb). Measured from a first screenshot; they follow from the demo's
# layout: the first planner at (8, 8) with a 32 px caption and a 24 px
# header, a 40 px sidebar and 24 px rows of 30 minutes.
TITLE = "Planner demo: two planners on one table"

# First planner: three days in columns, rows of 30 minutes, scrolled to
# row 14 (07:00). Row r's cells span y = TOP + (r - TOP_ROW) * ROW_H ...
# + 22, a grid line follows; position p's cells start at x = LEFT + p * COL_W
# and are COL_W - 1 wide. Items keep ITEM_GAP pixels free on their right
# and draw a track_w wide track in the planner's track colour on their left
# (clBlue in the first planner, clBlack in the second).
P1 = dict(name="first planner", top=66, top_row=14, last_row=29, row_h=24,
          left=49, col_w=146, item_gap=11, track_w=4, track=(0, 0, 255))
# Second planner: no header, scrolled to row 16 (08:00), narrower columns.
P2 = dict(name="second planner", top=42, top_row=16, last_row=21, row_h=24,
          left=553, col_w=90, item_gap=11, track_w=4, track=(0, 0, 0))
# The first planner's header: the three day captions.
P1_HEADER = (49, 486, 42, 63)
# The first planner's caption buttons: previous and next day.
P1_PREV = (15, 50)
P1_NEXT = (496, 50)
# An empty spot of the window to park the mouse on, so that no item hint
# covers what a screenshot is meant to show.
PARK = (700, 635)

# Record navigator at (8, 464): ten 24 px buttons in this order.
NAV_LEFT, NAV_Y, NAV_W = 8, 476, 24
NAV = {b: i for i, b in enumerate(
    ["first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel", "refresh"])}
# Field editors.
EDIT_FROM = (110, 506)
EDIT_TO = (250, 506)
MEMO = (170, 570)
# Data grid at (512, 216): a header row, then rows of ROW_H px; the
# STARTTIME and ENDTIME columns are visible without scrolling.
GRID = dict(first_row_top=235, row_h=20, rows_visible=10,
            start_x=(537, 678), end_x=(681, 821))
# Month calendar at (320, 480): weeks start on Monday; day column c
# (0 = Monday) is centred at CAL_X0 + c * CAL_DX, week row r of the month
# page at CAL_Y0 + r * CAL_DY (rounded); all six rows show.
CAL_X0, CAL_DX = 357, 24
CAL_Y0, CAL_DY = 528, 16.4
CAL_ROWS_VISIBLE = 6
CAL_PREV_MONTH = (331, 491)
CAL_NEXT_MONTH = (499, 491)
SHOW_FILTERED = (535, 490)

# Item colours as the table stores them (0x00BBGGRR) and as screen RGB.
YELLOW = 0x00FFFF
WAIT = 10.0          # seconds any one condition may take to appear
DELPHI_EPOCH = dt.date(1899, 12, 30)


class StepFailed(Exception):
    pass


def rgb_of(tcolor):
    return (tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF)


def serial(day, hours=0.0):
    """Day number plus fraction, as STARTTIME and ENDTIME hold them."""
    return (day - DELPHI_EPOCH).days + hours / 24.0


def run(*args, check=True):
    args = [str(a) for a in args]
    r = subprocess.run(args, capture_output=True)
    if check and r.returncode != 0:
        raise StepFailed("%s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace").strip()))
    return r.stdout


# --- Screenshots ----------------------------------------------------------------

class Shot:
    def __init__(self, ppm):
        magic, w, h, maxval, self.data = self._parse(ppm)
        if magic != b"P6" or maxval != 255:
            raise StepFailed("unexpected screenshot format")
        self.w, self.h = w, h

    @staticmethod
    def _parse(ppm):
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        return fields[0], int(fields[1]), int(fields[2]), int(fields[3]), ppm[pos + 1:]

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def fraction(self, x0, x1, y0, y1, test):
        """Share of the pixels in [x0, x1) x [y0, y1) for which test holds."""
        hits = total = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                total += 1
                hits += bool(test(self.px(x, y)))
        return hits / max(total, 1)

    def save_png(self, path):
        stride = self.w * 3
        raw = b"".join(b"\x00" + self.data[y * stride:(y + 1) * stride] for y in range(self.h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def header_of(shot):
    x0, x1, y0, y1 = P1_HEADER
    return bytes(b for y in range(y0, y1) for x in range(x0, x1) for b in shot.px(x, y))


def same_header(reference, label):
    """A screen check: the header shows what it showed at reference."""
    return lambda shot: [] if header_of(shot) == reference else ["the header does not name the days of %s" % label]


def new_header(*others):
    """A screen check: the header has changed from each of others."""
    return lambda shot: ([] if header_of(shot) not in others else
                         ["the header still names the days it named before"])


def near(colour, tol=12):
    return lambda p: all(abs(a - b) <= tol for a, b in zip(p, colour))


# --- Probes: where an item of a planner must or must not be ---------------------

def cell_box(planner, pos, row):
    if not planner["top_row"] <= row <= planner["last_row"]:
        raise ValueError("row %d is not visible in the %s" % (row, planner["name"]))
    x = planner["left"] + pos * planner["col_w"]
    y = planner["top"] + (row - planner["top_row"]) * planner["row_h"]
    return x, y


def item_state(shot, planner, pos, row, tcolor=None):
    """(track share, fill share) in the cell: the share of the track strip
    in the track colour, and of the area between the track and the item gap
    in the item's colour."""
    x, y = cell_box(planner, pos, row)
    track = shot.fraction(x, x + planner["track_w"] - 1, y + 2, y + 21, near(planner["track"], 40))
    fill = None
    if tcolor is not None:
        x0 = x + planner["track_w"] + 6
        x1 = x + planner["col_w"] - planner["item_gap"] - 6
        fill = shot.fraction(x0, x1, y + 3, y + 20, near(rgb_of(tcolor)))
    return track, fill


class Expect:
    """A list of probes that a screenshot must satisfy."""

    def __init__(self):
        self.probes = []

    def item(self, planner, pos, rows, tcolor=None, present=True):
        for row in rows:
            self.probes.append((planner, pos, row, tcolor, present))
        return self

    def no_item(self, planner, pos, rows, tcolor=None):
        return self.item(planner, pos, rows, tcolor, present=False)

    def failures(self, shot):
        bad = []
        for planner, pos, row, tcolor, present in self.probes:
            track, fill = item_state(shot, planner, pos, row, tcolor)
            what = "%s, position %d, row %d (%02d:%02d)" % (
                planner["name"], pos, row, row // 2, 30 * (row % 2))
            if present:
                ok = track >= 0.8 and (fill is None or fill >= 0.35)
                if not ok:
                    bad.append("no item at %s (track %.2f, fill %s)" % (what, track, fill))
            else:
                ok = track <= 0.1 and (fill is None or fill <= 0.05)
                if not ok:
                    bad.append("unexpected item at %s (track %.2f, fill %s)" % (what, track, fill))
        return bad


# --- The session ------------------------------------------------------------------

class Demo:
    def __init__(self, args):
        self.args = args
        self.day = dt.date.fromisoformat(args.day)
        self.db = os.path.join(args.dir, "plandb.db")
        self.artifacts = args.artifacts
        self.shot_no = 0
        self.step = "start"
        self.last_shot = None
        self.proc = None
        self.wid = None
        self.calendar_month = (self.day.year, self.day.month)
        self.soft_failures = []

    # process --------------------------------------------------------------
    def start(self):
        env = dict(os.environ)
        env.update(QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", LANG="C.UTF-8",
                   XDG_RUNTIME_DIR=os.path.join(self.args.dir, "xdg"))
        env.pop("LANGUAGE", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.log = open(os.path.join(self.artifacts, "demo.log"), "wb")
        self.proc = subprocess.Popen([self.args.demo], cwd=self.args.dir, env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        with open(self.args.pidfile, "w") as f:
            f.write(str(self.proc.pid))
        deadline = time.time() + 30
        while time.time() < deadline:
            self.alive()
            out = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(TITLE), check=False)
            ids = out.split()
            if ids:
                self.wid = ids[0].decode()
                break
            time.sleep(0.1)
        else:
            raise StepFailed("the window '%s' did not appear within 30 s" % TITLE)
        geometry = run("xdotool", "getwindowgeometry", self.wid).decode()
        if "858x650" not in geometry:
            raise StepFailed("the window is not 858 x 650: %s" % geometry.strip())

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def alive(self):
        if self.proc.poll() is not None:
            raise StepFailed("the demo exited with status %s (see demo.log)" % self.proc.returncode)

    # input ----------------------------------------------------------------
    def xdo(self, *args):
        self.alive()
        run("xdotool", *[str(a) for a in args])

    def move(self, x, y):
        self.xdo("mousemove", "--window", self.wid, x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdo("click", button)

    def double_click(self, x, y):
        self.move(x, y)
        self.xdo("click", "--repeat", 2, "--delay", 60, 1)

    def drag(self, x0, y0, x1, y1, steps=6):
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.03)
        self.xdo("mouseup", 1)

    def key(self, *keys):
        self.xdo("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdo("type", "--delay", 15, text)

    def park(self):
        self.move(*PARK)

    # table ----------------------------------------------------------------
    def records(self):
        con = sqlite3.connect("file:%s?mode=ro" % self.db, uri=True, timeout=5)
        try:
            rows = con.execute("SELECT rowid, PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION"
                               " FROM plandb ORDER BY rowid").fetchall()
        finally:
            con.close()
        keys = ["rowid", "key", "start", "end", "subject", "notes", "color", "image", "caption"]
        return [dict(zip(keys, r)) for r in rows]

    def wait_table(self, condition, what):
        """Polls the table file until condition(records) holds."""
        deadline = time.time() + WAIT
        last = None
        while True:
            self.alive()
            try:
                recs = self.records()
                last = condition(recs)
                if last is True:
                    return recs
            except sqlite3.OperationalError as e:
                last = "table not readable: %s" % e
            if time.time() > deadline:
                raise StepFailed("the table never showed %s (%s)" % (what, last or "condition false"))
            time.sleep(0.05)

    def assert_table_unchanged(self, before, what, settle=0.5):
        # A change that should not come would come at once: watch a moment.
        deadline = time.time() + settle
        while time.time() < deadline:
            now = self.records()
            if now != before:
                raise StepFailed("%s changed the table: %s" % (what, diff(before, now)))
            time.sleep(0.05)

    # screen ---------------------------------------------------------------
    def grab(self):
        self.alive()
        self.last_shot = Shot(run("import", "-window", self.wid, "-depth", "8", "ppm:-"))
        return self.last_shot

    def wait_screen(self, expect, name, extra=None):
        """Polls screenshots until the probes hold, then saves the last one."""
        self.park()
        deadline = time.time() + WAIT
        while True:
            shot = self.grab()
            bad = expect.failures(shot)
            if extra:
                bad += extra(shot)
            if not bad:
                self.save(name)
                return shot
            if time.time() > deadline:
                raise StepFailed("the screen never showed what it should: " + "; ".join(bad))
            time.sleep(0.1)

    def save(self, name):
        self.shot_no += 1
        self.last_shot.save_png(os.path.join(self.artifacts, "%02d-%s.png" % (self.shot_no, name)))

    def soft(self, check):
        """Runs a check whose failure is reported at the end of the run."""
        try:
            check()
        except StepFailed as e:
            self.save("FAILED-" + re.sub(r"[^a-z0-9]+", "-", self.step.lower()).strip("-"))
            self.soft_failures.append("step '%s': %s" % (self.step, e))

    def other_windows(self):
        """Top-level windows of the demo besides the main one (dialogs)."""
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        return [w.decode() for w in out.split() if w.decode() != self.wid]

    def no_dialog(self):
        dialogs = self.other_windows()
        if dialogs:
            names = [run("xdotool", "getwindowname", w, check=False).decode().strip() for w in dialogs]
            shot = Shot(run("import", "-window", dialogs[0], "-depth", "8", "ppm:-"))
            self.last_shot = shot
            self.save("unexpected-dialog")
            raise StepFailed("an unexpected window is open: %s" % ", ".join(names))

    # controls -------------------------------------------------------------
    def p1_cell(self, pos, row, dx=None, dy=12):
        x, y = cell_box(P1, pos, row)
        return x + (dx if dx is not None else P1["col_w"] // 2), y + dy

    def nav(self, button):
        self.click(NAV_LEFT + NAV_W * NAV[button] + NAV_W // 2, NAV_Y)

    def grid_row(self, index, column="start"):
        if not 0 <= index < GRID["rows_visible"]:
            raise ValueError("grid row %d is not visible" % index)
        x0, x1 = GRID[column + "_x"]
        return (x0 + x1) // 2, GRID["first_row_top"] + index * GRID["row_h"] + GRID["row_h"] // 2

    def grid_rows_shown(self, shot):
        """Number of grid rows that hold text in STARTTIME: pixels other
        than the cell's background (white, or the highlight of the current
        row)."""
        x0, x1 = GRID["start_x"]
        count = 0
        for i in range(GRID["rows_visible"]):
            y = GRID["first_row_top"] + i * GRID["row_h"]
            pixels = [shot.px(x, yy) for yy in range(y + 3, y + GRID["row_h"] - 3) for x in range(x0 + 2, x1 - 2)]
            ground = max(set(pixels), key=pixels.count)
            text = sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, ground)) > 120)
            if text > 0.02 * len(pixels):
                count += 1
        return count

    def calendar_click(self, day):
        """Clicks the day in the month calendar, turning pages when the day
        is not on the page shown (or falls in the cut-off sixth row)."""
        for _ in range(3):
            cell = calendar_cell(*self.calendar_month, day)
            if cell is not None and cell[0] < CAL_ROWS_VISIBLE:
                row, col = cell
                self.click(CAL_X0 + col * CAL_DX, round(CAL_Y0 + row * CAL_DY))
                # A click on a day of the next or previous month shows that month.
                self.calendar_month = (day.year, day.month)
                return
            forward = (day.year, day.month) >= self.calendar_month
            self.click(*(CAL_NEXT_MONTH if forward else CAL_PREV_MONTH))
            y, m = self.calendar_month
            m += 1 if forward else -1
            y, m = (y + 1, 1) if m == 13 else (y - 1, 12) if m == 0 else (y, m)
            self.calendar_month = (y, m)
        raise StepFailed("cannot reach %s in the calendar" % day)


def calendar_cell(year, month, day):
    """(week row, day column) of day on the calendar page of year/month, or
    None. The page starts with the week of the 1st, or the week before it
    when the 1st is a Monday, so that a few days of the month before show."""
    first = dt.date(year, month, 1)
    start = first - dt.timedelta(days=first.weekday())
    if first.weekday() == 0:
        start -= dt.timedelta(days=7)
    offset = (day - start).days
    if not 0 <= offset < 42:
        return None
    return offset // 7, offset % 7


def diff(before, after):
    b = {r["rowid"]: r for r in before}
    a = {r["rowid"]: r for r in after}
    out = []
    for k in sorted(set(b) | set(a)):
        if b.get(k) != a.get(k):
            out.append("record %d: %s -> %s" % (k, b.get(k), a.get(k)))
    return "; ".join(out) or "no difference"


def approx(a, b):
    return a is not None and abs(a - b) < 1e-6


def rows_of(start_hours, end_hours):
    return range(int(round(start_hours * 2)), int(round(end_hours * 2)))


# --- The steps ----------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--demo", required=True)
    ap.add_argument("--dir", required=True)
    ap.add_argument("--day", required=True)
    ap.add_argument("--artifacts", required=True)
    ap.add_argument("--pidfile", required=True)
    args = ap.parse_args()
    demo = Demo(args)
    t0 = time.time()
    try:
        scenario(demo)
    except StepFailed as e:
        if demo.last_shot is not None:
            demo.save("FAILED-" + re.sub(r"[^a-z0-9]+", "-", demo.step.lower()).strip("-"))
        print("demo_e2e: FAILED at step '%s': %s" % (demo.step, e), file=sys.stderr)
        return 75 if getattr(e, "retry", False) else 1
    except Exception as e:
        print("demo_e2e: FAILED at step '%s': the driver broke: %r" % (demo.step, e), file=sys.stderr)
        raise
    finally:
        demo.stop()
    if demo.soft_failures:
        for failure in demo.soft_failures:
            print("demo_e2e: FAILED at %s" % failure, file=sys.stderr)
        return 1
    print("demo_e2e: all steps passed in %.1f s; screenshots in %s" % (time.time() - t0, args.artifacts))
    return 0


def scenario(demo):
    D = demo.day
    d = lambda n: D + dt.timedelta(days=n)

    demo.step = "start"
    demo.start()
    if dt.date.today() != D:
        e = StepFailed("the date changed while the demo started")
        e.retry = True
        raise e
    initial = demo.wait_table(lambda r: len(r) == 10 or "%d records" % len(r), "the ten sample records")
    by_day = {}
    for rec in initial:
        by_day[int(rec["start"]) - serial(D)] = rec
    # The sample table holds one record a day; the steps use these:
    r0 = by_day[0]    # today, the item that is moved, resized and edited
    r1 = by_day[1]    # tomorrow, edited in the grid, then deleted by the navigator
    r3 = by_day[3]    # in view when the first planner starts on tomorrow
    r4 = by_day[4]
    for rec in (r0, r1, r3, r4):
        assert rec is not None

    def hours(rec, field="start"):
        # Whole minutes: the stored fractions are not exact.
        return round((rec[field] - int(rec[field])) * 24 * 60) / 60

    def item(expect, planner, pos, rec, present=True, rows=None):
        rows = rows or rows_of(hours(rec), hours(rec, "end"))
        rows = [r for r in rows if planner["top_row"] <= r <= planner["last_row"]]
        tcolor = rec["color"] if rec["color"] != 0xFFFFFF else None
        return expect.item(planner, pos, rows, tcolor, present)

    # 1. At start both planners show today and the next two days.
    demo.step = "1 start: both planners show today"
    demo.no_dialog()
    e = Expect()
    item(e, P1, 0, r0)
    item(e, P1, 1, r1)
    item(e, P2, 0, r0)
    header_today = header_of(demo.wait_screen(e, "start"))

    # 2. A calendar click moves the first planner; the second stays.
    demo.step = "2 calendar click on tomorrow"
    demo.calendar_click(d(1))
    e = Expect()
    item(e, P1, 0, r1)
    item(e, P1, 2, r3)
    item(e, P1, 0, r0, present=False)
    item(e, P2, 0, r0)
    header_tomorrow = header_of(demo.wait_screen(e, "calendar-tomorrow", new_header(header_today)))
    demo.assert_table_unchanged(initial, "a calendar click")

    # 3. The first planner's caption buttons step its days by one.
    demo.step = "3 planner buttons: previous day"
    demo.click(*P1_PREV)
    e = Expect()
    item(e, P1, 0, r0)
    item(e, P1, 1, r1)
    item(e, P1, 2, r3, present=False)
    item(e, P2, 0, r0)
    demo.wait_screen(e, "planner-prev", same_header(header_today, "today"))
    demo.step = "3 planner buttons: next day"
    demo.click(*P1_NEXT)
    e = Expect()
    item(e, P1, 0, r1)
    item(e, P1, 2, r3)
    demo.wait_screen(e, "planner-next", same_header(header_tomorrow, "tomorrow"))
    demo.click(*P1_PREV)
    e = Expect()
    item(e, P1, 0, r0)
    demo.wait_screen(e, "planner-prev-again", same_header(header_today, "today"))
    demo.assert_table_unchanged(initial, "the planner's day buttons")

    # 4. Insert over a cell selection (the day after tomorrow, 10:00-11:00).
    demo.step = "4 insert key"
    demo.drag(*demo.p1_cell(2, 20), *demo.p1_cell(2, 21))
    demo.key("Insert")
    known = {r["rowid"] for r in initial}

    def inserted(recs):
        new = [r for r in recs if r["rowid"] not in known]
        if len(new) != 1:
            return "%d new records" % len(new)
        n = new[0]
        if not (approx(n["start"], serial(d(2), 10)) and approx(n["end"], serial(d(2), 11))):
            return "new record at %s - %s" % (n["start"], n["end"])
        if not re.fullmatch(r"Item created at runtime on \d\d:\d\d \d\d/\d\d/\d{4}\s*", n["notes"] or ""):
            return "NOTES %r" % n["notes"]
        if not re.fullmatch(r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}", n["key"] or ""):
            return "PLANNERKEY %r" % n["key"]
        if (n["color"], n["image"], n["caption"]) != (YELLOW, 0, 1):
            return "COLOR, IMAGE, CAPTION %s" % ((n["color"], n["image"], n["caption"]),)
        return True
    recs = demo.wait_table(inserted, "one new record over the selected cells with the creation text")
    new = [r for r in recs if r["rowid"] not in known][0]
    if [r for r in recs if r["rowid"] in known] != initial:
        raise StepFailed("the insert changed other records: %s" % diff(initial, recs))
    e = Expect()
    e.item(P1, 2, [20, 21], YELLOW)
    e.item(P2, 2, [20, 21], YELLOW)
    demo.wait_screen(e, "insert")

    # 5. Delete key on the selected item: record and both items go.
    demo.step = "5 delete key"
    demo.click(*demo.p1_cell(2, 21))
    demo.key("Delete")
    demo.wait_table(lambda r: r == initial or diff(initial, r), "the inserted record deleted")
    e = Expect()
    e.no_item(P1, 2, [20, 21], YELLOW)
    e.no_item(P2, 2, [20, 21], YELLOW)
    demo.wait_screen(e, "delete")
    demo.no_dialog()

    # 6. Move: select today's item, drag it by its track to tomorrow 10:00.
    #    The second planner re-reads the item and follows.
    demo.step = "6 drag an item to another day and time"
    row0 = int(round(hours(r0) * 2))
    demo.click(*demo.p1_cell(0, row0))
    x, y = demo.p1_cell(0, row0, dx=2)
    demo.drag(x, y, x + P1["col_w"], y + (20 - row0) * P1["row_h"])
    span = r0["end"] - r0["start"]
    moved = dict(r0, start=serial(d(1), 10), end=serial(d(1), 10) + span)

    demo.wait_table(only_in(initial, moved), "the moved record at tomorrow 10:00")
    e = Expect()
    item(e, P1, 0, r0, present=False)
    item(e, P1, 1, moved)
    item(e, P2, 0, r0, present=False)
    item(e, P2, 1, moved)
    demo.wait_screen(e, "move")
    r0 = moved

    # 7. Resize: drag the selected item's bottom edge down by two rows.
    demo.step = "7 resize an item by its bottom edge"
    last_row = int(round(hours(r0, "end") * 2)) - 1
    x, y = demo.p1_cell(1, last_row, dy=21)
    demo.drag(x, y, x, y + 2 * P1["row_h"])
    resized = dict(r0, end=r0["end"] + 2 / 48.0)
    demo.wait_table(only_in(initial, resized), "the record ending one hour later")
    e = Expect()
    item(e, P1, 1, resized)
    item(e, P2, 1, resized)
    demo.wait_screen(e, "resize")
    r0 = resized

    # 8. Edit in place: a click on the selected item opens its editor; a
    #    click elsewhere writes the text back.
    demo.step = "8 edit an item's text in place"
    demo.click(*demo.p1_cell(1, last_row + 1, dx=70))
    time.sleep(0.2)
    demo.key("ctrl+a")
    demo.type("Edited in place")
    demo.click(*demo.p1_cell(2, 27))
    edited = dict(r0, notes="Edited in place")

    def notes_match(recs):
        rec = [r for r in recs if r["rowid"] == r0["rowid"]][0]
        if (rec["notes"] or "").rstrip("\r\n") != "Edited in place":
            return "NOTES %r" % rec["notes"]
        return only_in(initial, edited)(recs)
    recs = demo.wait_table(notes_match, "the item's new text in NOTES")
    r0 = [r for r in recs if r["rowid"] == r0["rowid"]][0]
    state = recs
    e = Expect()
    item(e, P1, 1, r0)
    item(e, P2, 1, r0)
    demo.wait_screen(e, "edit-in-place")

    # 9. The data grid: a new end time typed into the grid moves the item's
    #    end at once.
    demo.step = "9 edit ENDTIME in the data grid"
    grid_index = [r["rowid"] for r in state].index(r1["rowid"])
    demo.double_click(*demo.grid_row(grid_index, "end"))
    time.sleep(0.2)
    demo.key("ctrl+a")
    demo.type(d(1).strftime("%d/%m/%Y") + " 14:00:00")
    demo.key("Return")
    # Leaving the row posts the record.
    demo.click(*demo.grid_row(grid_index + 1 if grid_index == 0 else grid_index - 1))
    r1_new = dict(r1, end=serial(d(1), 14))
    demo.wait_table(only_in(state, r1_new), "ENDTIME of tomorrow's item at 14:00")
    demo.no_dialog()
    e = Expect()
    item(e, P1, 1, r1_new)
    demo.wait_screen(e, "grid-edit")
    state = demo.records()
    r1 = r1_new

    # 10. Navigator and editors: pick today's moved item in the grid, step
    #     to the next record, write its notes in the memo and post; step
    #     back, change the end time in the "to :" editor and post.
    demo.step = "10 navigator Next, memo and Post"
    idx0 = [r["rowid"] for r in state].index(r0["rowid"])
    demo.click(*demo.grid_row(idx0))
    demo.nav("next")
    nxt = state[idx0 + 1]
    demo.click(*MEMO)
    demo.key("ctrl+a")
    demo.type("Written in the memo")
    demo.nav("post")
    nxt_new = dict(nxt, notes="Written in the memo")
    demo.wait_table(only_in(state, nxt_new), "the memo's text in the next record")
    state = demo.records()
    demo.grab()
    demo.save("navigator-next-memo-post")

    demo.step = "10 navigator Prior, end time editor and Post"
    demo.nav("prior")
    demo.click(*EDIT_TO)
    demo.key("ctrl+a")
    demo.type(d(1).strftime("%d/%m/%Y") + " 12:00:00")
    demo.key("Return")
    demo.nav("post")
    r0_new = dict(r0, end=serial(d(1), 12))
    demo.wait_table(only_in(state, r0_new), "ENDTIME of the moved item at 12:00")
    demo.no_dialog()
    e = Expect()
    item(e, P1, 1, r0_new)
    item(e, P2, 1, r0_new)
    demo.wait_screen(e, "editor-end-time")
    state = demo.records()
    r0 = r0_new

    demo.step = "10 navigator Cancel discards a memo edit"
    demo.click(*MEMO)
    demo.key("ctrl+a")
    demo.type("Not to be kept")
    demo.nav("cancel")
    demo.assert_table_unchanged(state, "Cancel")
    # Nothing is left to post: a Post now writes nothing.
    demo.nav("post")
    demo.assert_table_unchanged(state, "Post after Cancel")
    demo.grab()
    demo.save("navigator-cancel")

    demo.step = "10 navigator Last and First"
    demo.nav("last")
    demo.click(*MEMO)
    demo.key("ctrl+a")
    demo.type("Last record")
    demo.nav("post")
    last = dict(state[-1], notes="Last record")
    demo.wait_table(only_in(state, last), "the memo's text in the last record")
    state = demo.records()
    demo.grab()
    demo.save("navigator-last-memo-post")
    demo.nav("first")
    demo.click(*MEMO)
    demo.key("ctrl+a")
    demo.type("First record")
    demo.nav("post")
    first = dict(state[0], notes="First record")
    demo.wait_table(only_in(state, first), "the memo's text in the first record")
    state = demo.records()
    demo.grab()
    demo.save("navigator-first-memo-post")

    demo.step = "10 navigator Delete with confirmation"
    idx1 = [r["rowid"] for r in state].index(r1["rowid"])
    demo.click(*demo.grid_row(idx1))
    demo.nav("delete")
    dialog = wait_for(lambda: demo.other_windows(), "the confirmation dialog")[0]
    demo.last_shot = Shot(run("import", "-window", dialog, "-depth", "8", "ppm:-"))
    demo.save("navigator-delete-confirm")
    # The dialog's default button is OK: a click on its body gives it the
    # keyboard, Return answers.
    run("xdotool", "mousemove", "--window", dialog, 20, 20, "click", 1)
    demo.key("Return")
    expected = [r for r in state if r["rowid"] != r1["rowid"]]
    demo.wait_table(lambda r: r == expected or diff(expected, r), "tomorrow's record deleted")
    wait_for(lambda: not demo.other_windows(), "the dialog to close")
    e = Expect()
    item(e, P1, 1, r1, present=False)
    item(e, P1, 1, r0)
    demo.wait_screen(e, "navigator-delete")
    state = demo.records()

    # 11. "Show filtered" acts at the next load only: ticking it changes
    #     nothing; the next calendar click limits the table (grid and second
    #     planner too) to four days from the clicked one.
    demo.step = "11 tick Show filtered (no effect before the next load)"
    rows_before = min(len(state), GRID["rows_visible"])
    demo.click(*SHOW_FILTERED)
    e = Expect()
    item(e, P2, 1, r0)

    def grid_rows(n):
        return lambda shot: ([] if demo.grid_rows_shown(shot) == n else
                             ["the grid shows %d rows, not %d" % (demo.grid_rows_shown(shot), n)])
    demo.wait_screen(e, "filter-ticked", grid_rows(rows_before))
    time.sleep(0.3)
    demo.wait_screen(e, "filter-ticked-later", grid_rows(rows_before))

    demo.step = "11 calendar click with the filter on"
    demo.calendar_click(d(2))
    lo, hi = serial(d(2)), serial(d(6))
    inside = [r for r in state if r["start"] > lo and r["end"] < hi]
    e = Expect()
    item(e, P1, 1, r3)
    item(e, P1, 2, r4)
    demo.wait_screen(e, "filter-applied", grid_rows(min(len(inside), GRID["rows_visible"])))
    demo.assert_table_unchanged(state, "the filter")
    # The moved item (tomorrow) is outside the filter: the second planner,
    # whose days include tomorrow, must lose it too. Checked without
    # stopping the run, so that the steps after it still run.
    demo.step = "11 the second planner follows the filter"
    e = Expect()
    item(e, P2, 1, r0, present=False)
    demo.soft(lambda: demo.wait_screen(e, "filter-second-planner"))

    demo.step = "11 untick Show filtered and load again"
    demo.click(*SHOW_FILTERED)
    demo.calendar_click(D)
    e = Expect()
    item(e, P2, 1, r0)
    item(e, P1, 1, r0)
    demo.wait_screen(e, "filter-off", grid_rows(rows_before))
    demo.assert_table_unchanged(state, "removing the filter")
    demo.no_dialog()


def only_in(state, rec):
    """The records are state with rec in place of the one of its rowid.
    NOTES is compared without trailing line breaks: the item's text, which
    a write stores there, ends its last line with one."""
    expected = [rec if r["rowid"] == rec["rowid"] else r for r in state]

    def check(recs):
        if len(recs) != len(expected):
            return "%d records" % len(recs)
        for a, b in zip(recs, expected):
            for k in b:
                if k in ("start", "end"):
                    same = approx(a[k], b[k])
                elif k == "notes":
                    same = (a[k] or "").rstrip("\r\n") == (b[k] or "").rstrip("\r\n")
                else:
                    same = a[k] == b[k]
                if not same:
                    return "record %d %s is %r, not %r" % (a["rowid"], k.upper(), a[k], b[k])
        return True
    return check


def wait_for(condition, what):
    deadline = time.time() + WAIT
    while True:
        value = condition()
        if value:
            return value
        if time.time() > deadline:
            raise StepFailed("timed out waiting for %s" % what)
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main())
