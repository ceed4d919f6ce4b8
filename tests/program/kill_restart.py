"""Kills autoplay runs at seeded moments and restarts them on their folders, checking that nothing
the player had saved is lost.

  kill_restart.py GAME DATA_DIR KILLS SEED

The kills take turns on two folders under DATA_DIR: one from the first start (the tutorial
included), whose runs take video offers; one from the first day's last level with 1000 coins,
whose runs decline every offer, which leaves the coins without slack (what the level screens
paid less what the decorations cost), and whose first kill comes while a decoration bought for
coins in the decoration scene is being saved. A run is stopped (SIGSTOP) when its seeded moment
comes, its committed store and record files are read from outside, and it is then killed
(SIGKILL): what was read is what the kill must keep. The moments are counted in the run's own log lines (and,
for a share of the kills, the first record file written after that line), so a seed kills at
the same points of play however loaded the machine is. After each kill:
  - the store passes SQLite's integrity check and keeps every key committed before the kill (a
    transaction being committed at the stop may be there too);
  - every record file parses, as the game writes it, and is what it was before the kill;
  - nothing was kept aside as damaged ("*.corrupt-*").
At each stop, against the last kill:
  - the run's log shows no damaged store or record, and no save that failed;
  - the progress never goes back: the current level, the day, the tutorial steps, the doctor
    level, the minutes played, the unlocked skins and decorations, the gold certificates, the
    pinned level rewards and the tool tips seen stay; the coins (with a reward still owed) fall
    by no more than the decorations newly bought can cost;
  - the coins (with a reward still owed) are at least the finished levels' pinned rewards less
    what the decorations cost;
  - what the run logged as done is saved once two taps have followed (frames later): a finished
    level is past and has its reward pinned, an unlocked skin is unlocked, a bought decoration
    is in its record;
  - a temporary record file left by a kill is gone once the run has read that record.
A last whole level in each folder must exit 0 and leave no temporary record file.

Environment: OTO_KILL_MAX_LINES, OTO_KILL_WRITES (the share of kills at a record's writing),
OTO_KILL_RECORD (only that record's writing, e.g. "usm.rec"), OTO_KILL_FROM_LEVEL (both folders
start at that level, past the tutorial, without coins, and with no first kill at a purchase).
"""
import ctypes
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

# Kill moments: the n-th line of a run's log, n drawn from 1..MAX_LINES (a level is some 60 lines,
# the first start with its tutorial some 90).
MAX_LINES = int(os.environ.get("OTO_KILL_MAX_LINES", "150"))
# A share of the kills waits for a record file being written after its line (polling for its
# temporary file), at most WRITE_WAIT lines.
WRITE_SHARE = float(os.environ.get("OTO_KILL_WRITES", "0.25"))
WRITE_WAIT = 400
# Only the writing of this record counts for those kills ("usm.rec": the decorations), when set.
WRITE_RECORD = os.environ.get("OTO_KILL_RECORD", "")
BUY = re.compile(r"^Autoplay: taps BuyBtn")
MODEL_KEYS = ["IsSelect", "Id", "ModelPrefab", "Group", "Order", "RvLock", "Price", "Category"]
MONOTONE = ["curSelectLevel", "curPlayedDay", "CurFtueStep", "GameDoctorLevel", "GameTotalTime", "GameSessionNum"]
DEFAULTS = {"curSelectLevel": 1, "curPlayedDay": 1}

FINISHED = re.compile(r"^Autoplay: level (\d+) finished")
SKIN = re.compile(r"当前解锁皮肤类型(\S+): (tag_\d+)")
BOUGHT = re.compile(r"^Autoplay: bought (\S+) by ")
TAP = re.compile(r"^Autoplay: taps ")
# A damaged store or record, or a save that failed, as the game's own readers and writers log them.
BAD = re.compile(r"^\[error\] (Record |KeyValueStore: |PlayerPrefs: )|is damaged|does not parse")


class Failure(Exception):
    pass


def check(ok, message):
    if not ok:
        raise Failure(message)


# ---- Reading the folder from outside ------------------------------------------------------------

def read_store(path, integrity=False, copy=False):
    """The committed rows of prefs.db (read-only: a reader of a WAL store sees committed
    transactions only), and its integrity check when asked. With copy, a copy of the store and
    its log is read instead (what a kill of the stopped run would leave), for a store whose
    locks the stopped run holds."""
    if not os.path.exists(path):
        return {}, "ok"
    if copy:
        with tempfile.TemporaryDirectory() as folder:
            for suffix in ("", "-wal"):
                if os.path.exists(path + suffix):
                    shutil.copyfile(path + suffix, os.path.join(folder, "prefs.db" + suffix))
            return read_store(os.path.join(folder, "prefs.db"), integrity)
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=0.5)
    try:
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE name = 'prefs'")]
        rows = {key: value for key, value in db.execute("SELECT key, value FROM prefs")} if tables else {}
        result = "ok"
        if integrity:
            result = "; ".join(r[0] for r in db.execute("PRAGMA integrity_check"))
        return rows, result
    finally:
        db.close()


def parse_record(name, text):
    """Checks one record file's format; returns what it holds."""
    try:
        value = json.loads(text)
    except ValueError as error:
        raise Failure("%s does not parse (%s): %r" % (name, error, text[:200]))
    check(text == json.dumps(value, separators=(",", ":"), ensure_ascii=False),
          "%s is not written as the game writes it: %r" % (name, text[:200]))
    if name == "lrewd.rec":
        check(isinstance(value, dict), "%s is not an object" % name)
        for level, coins in value.items():
            check(level.isdigit() and isinstance(coins, int) and coins >= 0, "%s: entry %r: %r" % (name, level, coins))
        check([int(k) for k in value] == sorted(int(k) for k in value), "%s is not in level order" % name)
        return {int(k): v for k, v in value.items()}
    if name == "usm.rec":
        check(isinstance(value, list), "%s is not a list" % name)
        selected = {}
        for model in value:
            check(isinstance(model, dict) and list(model) == MODEL_KEYS, "%s: entry %r" % (name, model))
            check(isinstance(model["ModelPrefab"], str) and model["ModelPrefab"], "%s: a blank model" % name)
            if model["IsSelect"]:
                check(model["Category"] not in selected, "%s: two models placed in category %s" % (name, model["Category"]))
                selected[model["Category"]] = model["ModelPrefab"]
        names = [m["ModelPrefab"] for m in value]
        check(len(set(names)) == len(names), "%s: a model is listed twice" % name)
        return {m["ModelPrefab"]: m for m in value}
    if name == "PiPo.rec":
        check(isinstance(value, list) and all(isinstance(s, int) and s >= 0 for s in value), "%s: %r" % (name, value))
        check(len(set(value)) == len(value), "%s: a site is listed twice: %r" % (name, value))
    return value


def read_folder(data, integrity=False, copy=False):
    store, integrity_result = read_store(os.path.join(data, "prefs.db"), integrity, copy)
    names = sorted(os.listdir(data))
    texts = {}
    for name in names:
        if name.endswith(".rec"):
            with open(os.path.join(data, name), encoding="utf-8") as f:
                texts[name] = f.read()
    temps = {}
    for name in names:
        if name.endswith(".rec.tmp"):
            st = os.stat(os.path.join(data, name))
            temps[name] = (st.st_mtime_ns, st.st_size)
    return {
        "store": store,
        "integrity": integrity_result,
        "texts": texts,
        "records": {name: parse_record(name, text) for name, text in texts.items()},
        "temps": temps,
        "aside": [n for n in names if ".corrupt-" in n],
    }


# ---- What may only grow -------------------------------------------------------------------------

def progress(folder, first_level=1, first_coins=0):
    """What the folder holds; first_level and first_coins are where a made-up folder started."""
    store, records = folder["store"], folder["records"]
    p = {key: int(store.get(key, DEFAULTS.get(key, 0))) for key in MONOTONE}
    p["skins"] = {(k[len("UnlockedSkinType_"):], tag) for k, v in store.items() if k.startswith("UnlockedSkinType_")
                  for tag in str(v).split(",") if tag}
    p["gold certificates"] = {c for c in str(store.get("GameGoldCertKey", "_")).split("_") if c}
    p["tool tips"] = {k for k, v in store.items() if k.startswith("ToolTip_") and int(v) == 1}
    rewards = records.get("lrewd.rec", {})
    p["rewards"] = rewards
    p["models"] = records.get("usm.rec", {})
    p["coins"] = int(store.get("ComCurrencyAmount_Gold", 0))
    # Coins shown but maybe not paid yet: the next start pays them (again, if they were).
    owed = store.get("UnpaidRewardLevel")
    p["owed"] = rewards.get(int(owed), 0) if owed is not None else 0
    # Every finished level's screen pays at least its pinned reward, and only decorations cost
    # coins (at most their prices): the coins can never be below what that leaves.
    p["earned"] = first_coins + sum(c for level, c in rewards.items() if first_level <= level < p["curSelectLevel"])
    p["spent"] = sum(max(0, int(m["Price"])) for m in p["models"].values() if m["Id"] != "0")
    return p


def check_coins(p, when):
    check(p["coins"] + p["owed"] + p["spent"] >= p["earned"],
          "%s: %d coins (%d owed) after earning %d for the finished levels and spending %d at most" %
          (when, p["coins"], p["owed"], p["earned"], p["spent"]))


def compare(before, after, when):
    """The progress in `after` (a later state) keeps all of `before`."""
    problems = []
    for key in MONOTONE:
        if after[key] < before[key]:
            problems.append("%s went back from %d to %d" % (key, before[key], after[key]))
    for key in ("skins", "gold certificates", "tool tips"):
        lost = before[key] - after[key]
        if lost:
            problems.append("%s lost: %s" % (key, sorted(lost)))
    lost = set(before["rewards"]) - set(after["rewards"])
    if lost:
        problems.append("pinned rewards lost for levels %s" % sorted(lost))
    changed = [l for l, c in before["rewards"].items()
               if l < before["curSelectLevel"] and after["rewards"].get(l, c) != c]
    if changed:
        problems.append("rewards of finished levels changed: %s" % changed)
    lost = set(before["models"]) - set(after["models"])
    if lost:
        problems.append("decorations lost: %s" % sorted(lost))
    new = set(after["models"]) - set(before["models"])
    spent = sum(max(0, int(after["models"][m]["Price"])) for m in new)
    if after["coins"] + after["owed"] < before["coins"] - spent:
        problems.append("coins fell from %d to %d (%d owed) with %d spent at most on %s" %
                        (before["coins"], after["coins"], after["owed"], spent, sorted(new) or "nothing"))
    check(not problems, "%s: %s" % (when, "; ".join(problems[:5])))
    check_coins(after, when)


def logged_as_done(lines, p, when):
    """What the run logged as done, two taps or more before the stop (so frames later), is saved."""
    taps_after = [0] * (len(lines) + 1)
    for i in range(len(lines) - 1, -1, -1):
        taps_after[i] = taps_after[i + 1] + (1 if TAP.match(lines[i]) else 0)
    problems = []
    for i, line in enumerate(lines):
        if taps_after[i + 1] < 2:
            continue
        m = FINISHED.match(line)
        if m:
            level = int(m.group(1))
            if p["curSelectLevel"] <= level:
                problems.append("level %d was finished but the stored level is %d" % (level, p["curSelectLevel"]))
            if level not in p["rewards"]:
                problems.append("level %d was finished but its reward is not pinned" % level)
        m = SKIN.search(line)
        if m and (m.group(1), m.group(2)) not in p["skins"]:
            problems.append("skin %s %s was unlocked but is not stored" % m.groups())
        m = BOUGHT.match(line)
        if m and m.group(1) not in p["models"]:
            problems.append("decoration %s was bought but is not in usm.rec" % m.group(1))
    check(not problems, "%s: %s" % (when, "; ".join(problems[:5])))


# ---- Runs ---------------------------------------------------------------------------------------

ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", SDL_VIDEODRIVER="offscreen")


def die_with_parent():
    """A run this script leaves behind (it was stopped itself) is killed with it."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def start(game, data, seed, levels, extra):
    return subprocess.Popen([game, "--headless", "--autoplay", str(levels), "--seed", str(seed), "--data-dir", data] + extra,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV, text=True,
                            encoding="utf-8", errors="replace", preexec_fn=die_with_parent)


def bad_lines(lines):
    return [l for l in lines if BAD.search(l)]


def stale_temps(folder, stale, lines):
    """Temporary record files a kill left that are still there, unchanged, after the run has read
    their record (the decorations at start, the level rewards at a level's end)."""
    read = {"usm.rec.tmp": any(TAP.match(l) for l in lines),
            "lrewd.rec.tmp": any(FINISHED.match(l) for l in lines)}
    return [n for n, stamp in stale.items() if read.get(n) and folder["temps"].get(n) == stamp]


class Log:
    """The run's log lines as they come, read by a thread of their own."""

    def __init__(self, proc):
        self.lines = []
        self.changed = threading.Condition()
        self.ended = False
        self.thread = threading.Thread(target=self._read, args=(proc.stderr,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for line in stream:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.ended = True
            self.changed.notify_all()

    def wait_for(self, count):
        """False when the run ended first."""
        with self.changed:
            self.changed.wait_for(lambda: len(self.lines) >= count or self.ended)
            return len(self.lines) >= count

    def wait_for_match(self, pattern):
        """The number of lines up to the first that matches; None when the run ended first."""
        with self.changed:
            self.changed.wait_for(lambda: self.ended or any(pattern.search(l) for l in self.lines))
            for i, line in enumerate(self.lines):
                if pattern.search(line):
                    return i + 1
            return None

    def count(self):
        with self.changed:
            return len(self.lines)


def new_temp(data, stale, record):
    try:
        names = os.listdir(data)
    except OSError:
        return False
    for name in names:
        if name.endswith(".rec.tmp") and name.startswith(record):
            try:
                st = os.stat(os.path.join(data, name))
            except OSError:
                continue
            if stale.get(name) != (st.st_mtime_ns, st.st_size):
                return True
    return False


def stop_at(proc, log, data, target, mid_write, stale, when, record="", after=None):
    """Stops the run at the target line of its log (or at the first line matching `after`), or
    with mid_write at the first record file (named `record`...) written after it, at the latest
    WRITE_WAIT lines later; reads the folder from outside; the caller kills the run."""
    busy = 0
    if after is not None:
        target = log.wait_for_match(after)
        if target is None:
            proc.wait()
            raise Failure("%s: the run ended with no line %r: %s" % (when, after.pattern, log.lines[-5:]))
    while True:
        if not log.wait_for(target):
            proc.wait()
            raise Failure("%s: the run ended before the kill, exit %d: %s" % (when, proc.returncode, log.lines[-5:]))
        if mid_write:
            # A record is written at a level's end, at a purchase, at a needle level's start.
            while not new_temp(data, stale, record) and log.count() < target + WRITE_WAIT and proc.poll() is None:
                time.sleep(0.0002)
        proc.send_signal(signal.SIGSTOP)
        try:
            return read_folder(data, copy=busy >= 3)
        except sqlite3.OperationalError as error:
            # Stopped while a lock on the store was held: a line later, and from the third time
            # on from a copy.
            busy += 1
            check(("locked" in str(error) or "busy" in str(error)) and busy < 5,
                  "%s: the store cannot be read: %s" % (when, error))
            proc.send_signal(signal.SIGCONT)
            target = log.count() + 1


class Folder:
    """A data folder under kills, and what its last kill left. A folder may start at a level past
    the tutorial, with coins; `first_kill` makes its first kill one at the writing of that
    record after the first line matching the pattern (e.g. a decoration bought for coins)."""

    def __init__(self, path, videos, level=1, coins=0, first_kill=None):
        self.path, self.videos, self.level, self.coins = path, videos, level, coins
        self.first_kill = first_kill
        os.makedirs(path, exist_ok=True)
        if level > 1 or coins:
            start_at(path, level, coins)
        self.saved = self.progress(read_folder(path))
        self.stale = {}

    def args(self):
        # Declining every video offer leaves the coins what the level screens paid less what the
        # decorations cost, so the coin check has no slack there.
        return [] if self.videos else ["--offer-videos", "0", "--vip-videos", "0"]

    def progress(self, state):
        return progress(state, self.level, self.coins)


def start_at(path, level, coins):
    """A folder whose stored current level is `level`, past the tutorial, with `coins`."""
    db = sqlite3.connect(os.path.join(path, "prefs.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
               " CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)",
                   [("curSelectLevel", level), ("CurFtueStep", 99), ("ComCurrencyAmount_Gold", coins)])
    db.commit()
    db.close()


def kill_once(game, folder, n, rng):
    """One run on the folder, killed at a seeded moment; checks it and what the kill left.
    Returns whether a record was being written."""
    target = rng.randint(1, MAX_LINES)
    run_seed = rng.randint(1, 1 << 30)
    mid_write = rng.random() < WRITE_SHARE
    record, after = WRITE_RECORD, None
    if folder.first_kill:
        (after, record), folder.first_kill = folder.first_kill, None
        mid_write = True
    when = "kill %d in %s (seed %d, at %s%s)" % (
        n, os.path.basename(folder.path), run_seed, "line %d" % target if after is None else repr(after.pattern),
        ", then the writing of " + (record or "a record") if mid_write else "")
    proc = start(game, folder.path, run_seed, 50, folder.args())
    log = Log(proc)
    try:
        stopped = stop_at(proc, log, folder.path, target, mid_write, folder.stale, when, record, after)
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()
        log.thread.join()
        proc.stderr.close()
    lines = log.lines
    check(not bad_lines(lines), "%s: the run logged a damaged or unsaved file: %s" % (when, bad_lines(lines)))
    left = stale_temps(stopped, folder.stale, lines)
    check(not left, "%s: stale temporary records were not removed: %s" % (when, left))
    now = folder.progress(stopped)
    compare(folder.saved, now, when + ", against the last kill")
    logged_as_done(lines, now, when)
    # The kill itself: what was committed stays.
    after = read_folder(folder.path, integrity=True)
    check(after["integrity"] == "ok", "%s: the store's integrity check: %s" % (when, after["integrity"]))
    # A transaction the run was stopped in the middle of committing may be there too.
    gone = set(stopped["store"]) - set(after["store"]) - {"UnpaidRewardLevel"}
    check(not gone, "%s: keys gone with the kill: %s" % (when, sorted(gone)))
    compare(now, folder.progress(after), when + ", the kill itself")
    check(after["texts"] == stopped["texts"], "%s: a record changed with the kill" % when)
    check(not after["aside"], "%s: files kept aside as damaged: %s" % (when, after["aside"]))
    half_written = any(folder.stale.get(k) != v for k, v in after["temps"].items())
    folder.stale = dict(after["temps"])
    folder.saved = folder.progress(after)
    return half_written


def last_run(game, folder, rng):
    """A whole level after the last kill: the game goes on from what was saved and leaves no litter."""
    proc = start(game, folder.path, rng.randint(1, 1 << 30), 1, folder.args())
    _, out = proc.communicate(timeout=600)
    lines = out.splitlines()
    when = "the last run in %s" % os.path.basename(folder.path)
    check(proc.returncode == 0, "%s exited %d: %s" % (when, proc.returncode, lines[-10:]))
    check(not bad_lines(lines), "%s logged a damaged or unsaved file: %s" % (when, bad_lines(lines)))
    final = read_folder(folder.path, integrity=True)
    check(final["integrity"] == "ok", "%s: the store: %s" % (when, final["integrity"]))
    check(not final["temps"], "%s: temporary records left after a whole run: %s" % (when, sorted(final["temps"])))
    check(not final["aside"], "%s: files kept aside as damaged: %s" % (when, final["aside"]))
    p = folder.progress(final)
    compare(folder.saved, p, when)
    logged_as_done(lines + ["Autoplay: taps -", "Autoplay: taps -"], p, when)
    return p


def main():
    game, data, kills, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    level = int(os.environ.get("OTO_KILL_FROM_LEVEL", "0"))
    rng = random.Random(seed)
    # The kills take turns on two folders: one from the first start, whose runs take the video
    # offers; one whose runs decline them, from the first day's last level with coins to spend
    # in the decoration scene after it, first killed while a bought decoration is saved.
    folders = [Folder(os.path.join(data, "videos"), True, level or 1),
               Folder(os.path.join(data, "no-videos"), False, level or 5, 1000,
                      None if level else (BUY, WRITE_RECORD or "usm.rec"))]
    began = time.time()
    half_written = 0
    for n in range(1, kills + 1):
        half_written += kill_once(game, folders[n % 2], n, rng)
    ends = [last_run(game, folder, rng) for folder in folders]
    print("%d kills (%d with a record half-written), 0 losses, 0 integrity failures; levels %s, coins %s; "
          "%.1f s, %.1f s of the game's CPU" % (kills, half_written, [p["curSelectLevel"] for p in ends],
                                                 [p["coins"] for p in ends], time.time() - began, resource_cpu()))


_cpu_seen = 0.0


def resource_cpu():
    """CPU seconds of the game runs since the last call."""
    import resource
    global _cpu_seen
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    total = usage.ru_utime + usage.ru_stime
    spent, _cpu_seen = total - _cpu_seen, total
    return spent


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit("FAIL: %s" % failure)
