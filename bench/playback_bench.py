#!/usr/bin/env python3
"""Playback benchmark: the player against feh on the same pictures, under Xvfb.

    bench/playback_bench.py build                 # both shows, 60 s each program
    bench/playback_bench.py build --show camera --seconds 20
    bench/playback_bench.py build --show camera --mode fullscreen   # on a 1920 x 1080 screen

Makes (once, kept in --work) a show of 20 camera-size JPEGs (6000 x 4000 with real detail,
about 10 MB each) and a show of the same 20 pictures at 640 x 480, plays each for the given
time in the player (with ZELBA_TRACE) and in `feh -D 3`, one after the other, and prints:
CPU seconds per minute and peak resident memory of both (from /usr/bin/time -v), the time
to the first picture of both, and, from the player's tick trace, tick lateness p50/p99/max,
the frames composed late (a repainting tick more than 5 ms behind its due time) and the
ticks the engine spent waiting for a picture, and the time each painted frame took to
compose and paint (median, p99, max).

The decoding floor: the CPU seconds of `djpeg -scale M/8` over the same 20 files, M/8 the
least scale that fills the show area as it is shown (638 x 466 in the window, 1478 x 1080
full screen on 1920 x 1080), beside the CPU of one whole loop (20 sheets) of the player and
of feh (20 pictures at 3 s). --mode fullscreen runs the player with --fullscreen and feh
with -F on a 1920 x 1080 screen.

First picture: for the player, from its start to the end of the first painted frame that
shows a picture (from the trace, whose times are the same monotonic clock this script
reads); for feh, from its start until its window is mapped (polled with xwininfo every
10 ms), as feh maps its window only once the first picture is loaded.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time

PICTURES = 20
LATE_MS = 5.0


def run(*args, **kwargs):
    subprocess.run(list(args), check=True, **kwargs)


def make_pictures(work):
    camera = os.path.join(work, "camera")
    small = os.path.join(work, "small")
    os.makedirs(camera, exist_ok=True)
    os.makedirs(small, exist_ok=True)
    for i in range(PICTURES):
        big = os.path.join(camera, "picture%02d.jpg" % i)
        if not os.path.exists(big):
            # A fractal landscape enlarged, with grain: detail a camera picture has, so the
            # JPEG is about as large as one (about 10 MB).
            run("convert", "-size", "1500x1000", "-seed", str(i + 1), "plasma:fractal",
                "-resize", "6000x4000!", "-attenuate", "0.7", "+noise", "Gaussian", "-sampling-factor", "2x2",
                "-quality", "91", "jpg:" + big + ".part")
            os.replace(big + ".part", big)
        little = os.path.join(small, "picture%02d.jpg" % i)
        if not os.path.exists(little):
            run("convert", big, "-resize", "640x480!", "-quality", "90", little)
    return camera, small


def show_description(width, height):
    text = ("[SHOW]\r\nVERSION=010007\r\n[WINDOW]\r\nWIDTH=%d\r\nHEIGHT=%d\r\n"
            "[BACKGROUND]\r\nCOLOR=#000000\r\n[SOUND]\r\nFILE=\r\n"
            "[TERMINATION]\r\nAUTOEXIT=0\r\nLOOP=1\r\n") % (width, height)
    effects = ["CENTER-FULL", "LEFT-RIGHT", "HORZ-STRIPES", "MOVE-TOPBOTTOM", "NONE"]
    for i in range(PICTURES):
        # About three seconds a sheet, like feh -D 3: fade-in, 1.5 s held, fade-out, gap.
        text += ("[SHEET%02d]\r\nIMAGE-FILE=picture%02d.jpg\r\nFADE_IN=%s\r\nFADE_OUT=%s\r\n"
                 "DELAY=1500\r\nFADESPEED=1\r\n") % (i, i, effects[i % 5], effects[(i + 2) % 5])
    return text


def make_archive(build, work, name, pictures, width, height):
    archive = os.path.join(work, name + ".zlb")
    if os.path.exists(archive):
        return archive
    description = os.path.join(work, name + "-ZELBA.INI")
    folder = os.path.join(work, name + "-show")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ZELBA.INI"), "w", encoding="ascii") as out:
        out.write(show_description(width, height))
    files = sorted(os.path.join(pictures, f) for f in os.listdir(pictures) if f.endswith(".jpg"))
    zlb = os.path.join(build, "src", "tools", "zlb", "zlb")
    run(zlb, "add", archive + ".part", *files, os.path.join(folder, "ZELBA.INI"))
    os.replace(archive + ".part", archive)
    return archive


def time_figures(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    user = float(re.search(r"User time \(seconds\): ([\d.]+)", text).group(1))
    system = float(re.search(r"System time \(seconds\): ([\d.]+)", text).group(1))
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    return user + system, rss / 1024.0


def child_of(pid):
    for _ in range(200):
        try:
            children = open("/proc/%d/task/%d/children" % (pid, pid)).read().split()
        except OSError:
            children = []
        if children:
            return int(children[0])
        time.sleep(0.01)
    return None


def feh_window_mapped(env):
    result = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True)
    return re.search(r'"feh[^"]*"', result.stdout) is not None


def play(command, env, seconds, time_file, poll_feh=False):
    started = time.monotonic()
    process = subprocess.Popen(["/usr/bin/time", "-v", "-o", time_file] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = child_of(process.pid)
    first = None
    while time.monotonic() - started < seconds:
        if poll_feh and first is None and feh_window_mapped(env):
            first = time.monotonic() - started
        time.sleep(0.01 if poll_feh and first is None else 0.2)
    wall = time.monotonic() - started
    if program is not None:
        os.kill(program, signal.SIGTERM)
    process.wait(timeout=30)
    cpu, rss = time_figures(time_file)
    return {"started": started, "wall": wall, "cpu_per_minute": cpu * 60.0 / wall, "rss_mb": rss,
            "first_s": first}


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    index = min(len(ordered) - 1, max(0, int(round(fraction * (len(ordered) - 1)))))
    return ordered[index]


def trace_figures(path, started):
    ticks = []
    frames = []
    sheets = 0
    changes = []
    previous_state = None
    first_picture = None
    for line in open(path, encoding="ascii"):
        if line.startswith("#"):
            continue
        kind, due, ran, state, compose, paint, picture, waiting = line.split()
        due, ran, compose, paint = float(due), float(ran), float(compose), float(paint)
        if picture == "1" and first_picture is None:
            first_picture = (ran + compose + paint) / 1000.0 - started
        if kind == "T":
            ticks.append((ran - due, compose > 0, waiting == "1"))
            if compose > 0:
                frames.append(compose + paint)
            # A sheet begins with its fade-in (state 2), also one of NONE.
            if state == "2" and previous_state != "2":
                sheets += 1
            # The ticks that change the sheet: into the gap, and out of it into the fade-in.
            if state != previous_state and state in ("2", "5"):
                changes.append(ran - due)
            previous_state = state
    lateness = [late for late, _, _ in ticks]
    return {
        "ticks": len(ticks),
        "p50": percentile(lateness, 0.50),
        "p99": percentile(lateness, 0.99),
        "max": max(lateness) if lateness else float("nan"),
        "late_frames": sum(1 for late, painted, _ in ticks if painted and late > LATE_MS),
        "frames": sum(1 for _, painted, _ in ticks if painted),
        "waiting": sum(1 for _, _, waited in ticks if waited),
        "first_s": first_picture,
        "sheets": sheets,
        "change_max": max(changes) if changes else float("nan"),
        "late_changes": sum(1 for late in changes if late > LATE_MS),
        "changes": len(changes),
        "frame_p50": percentile(frames, 0.50),
        "frame_p99": percentile(frames, 0.99),
        "frame_max": max(frames) if frames else float("nan"),
    }


def floor_scale(picture_size, shown_size):
    """The least M of djpeg -scale M/8 whose output fills `shown_size`."""
    for m in range(1, 9):
        if picture_size[0] * m >= shown_size[0] * 8 and picture_size[1] * m >= shown_size[1] * 8:
            return m
    return 8


def fit_on_screen(area, screen):
    """The show area scaled to fill the screen keeping its aspect (as the player does)."""
    aw, ah = area
    sw, sh = screen
    if aw * sh > sw * ah:
        return sw, max(1, ah * sw // aw)
    return max(1, aw * sh // ah), sh


def decoding_floor(files, scale, time_file):
    """CPU seconds of djpeg -scale scale/8 decoding every file once."""
    script = 'for f; do djpeg -scale %d/8 -outfile /dev/null "$f"; done' % scale
    subprocess.run(["/usr/bin/time", "-v", "-o", time_file, "sh", "-c", script, "sh"] + files,
                   check=True, stdout=subprocess.DEVNULL)
    cpu, _ = time_figures(time_file)
    return cpu


def bench_show(build, work, name, archive, pictures, width, height, seconds, env, screen=None):
    zelba = os.path.join(build, "src", "player", "zelba")
    tag = name + ("-fullscreen" if screen else "")
    trace = os.path.join(work, tag + ".trace")
    player_env = dict(env, ZELBA_TRACE=trace)
    player_command = [zelba] + (["--fullscreen"] if screen else []) + [archive]
    player = play(player_command, player_env, seconds, os.path.join(work, tag + "-zelba.time"))
    figures = trace_figures(trace, player["started"])
    files = sorted(os.path.join(pictures, f) for f in os.listdir(pictures) if f.endswith(".jpg"))
    feh_view = ["-F"] if screen else ["-g", "%dx%d" % (width, height)]
    feh = play(["feh", "-D", "3", "-Z"] + feh_view + files,
               env, seconds, os.path.join(work, tag + "-feh.time"), poll_feh=True)
    area = (width - 2, height - 14)
    shown = fit_on_screen(area, screen) if screen else area
    picture_size = tuple(int(v) for v in subprocess.run(
        ["identify", "-format", "%w %h", files[0]], capture_output=True, text=True,
        check=True).stdout.split())
    scale = floor_scale(picture_size, shown)
    floor = decoding_floor(files, scale, os.path.join(work, tag + "-djpeg.time"))
    print("\n%s show (%d pictures, window %d x %d%s, %d s each)" % (
        name, PICTURES, width, height,
        ", full screen %d x %d showing %d x %d" % (screen + shown) if screen else "", seconds))
    print("  %-22s %12s %12s" % ("", "zelba", "feh"))
    print("  %-22s %12.2f %12.2f" % ("CPU s per minute", player["cpu_per_minute"],
                                     feh["cpu_per_minute"]))
    print("  %-22s %12.0f %12.0f" % ("peak RSS MB", player["rss_mb"], feh["rss_mb"]))
    first_feh = feh["first_s"]
    print("  %-22s %12.3f %12s" % ("first picture s", figures["first_s"] or float("nan"),
                                   "%.3f" % first_feh if first_feh is not None else "-"))
    print("  CPU ratio %.2fx feh, memory ratio %.2fx feh" % (
        player["cpu_per_minute"] / feh["cpu_per_minute"], player["rss_mb"] / feh["rss_mb"]))
    print("  ticks %d: lateness p50 %.2f ms, p99 %.2f ms, max %.2f ms; frames %d, composed late "
          "(> %.0f ms) %d; ticks waiting for a picture %d" % (
              figures["ticks"], figures["p50"], figures["p99"], figures["max"], figures["frames"],
              LATE_MS, figures["late_frames"], figures["waiting"]))
    print("  frame compose + paint: median %.2f ms, p99 %.2f ms, max %.2f ms" % (
        figures["frame_p50"], figures["frame_p99"], figures["frame_max"]))
    print("  ticks changing the sheet %d: latest %.2f ms behind, %d more than %.0f ms" % (
        figures["changes"], figures["change_max"], figures["late_changes"], LATE_MS))
    player_cpu = player["cpu_per_minute"] * player["wall"] / 60.0
    feh_cpu = feh["cpu_per_minute"] * feh["wall"] / 60.0
    loop = float("nan")
    if figures["sheets"] > 0:
        loop = player_cpu / figures["sheets"] * PICTURES
    feh_loop = feh_cpu / (feh["wall"] / 3.0) * PICTURES
    print("  one loop of %d: zelba %.2f CPU s (%d sheets played), feh %.2f CPU s, "
          "djpeg -scale %d/8 floor %.2f CPU s" % (PICTURES, loop, figures["sheets"], feh_loop, scale,
                                                   floor))
    print("  zelba %.2fx the floor, feh %.2fx the floor" % (loop / floor, feh_loop / floor))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="the build folder (zelba and zlb)")
    parser.add_argument("--work", default="/tmp/zelba-playback-bench")
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--show", choices=["camera", "small", "both"], default="both")
    parser.add_argument("--display", default=":77")
    parser.add_argument("--mode", choices=["window", "fullscreen", "both"], default="window")
    options = parser.parse_args()
    for tool in ("convert", "feh", "Xvfb", "xwininfo", "djpeg", "identify"):
        if shutil.which(tool) is None:
            sys.exit("playback_bench: %s is missing (scripts/install-deps installs it)" % tool)
    build = os.path.abspath(options.build)
    os.makedirs(options.work, exist_ok=True)
    camera, small = make_pictures(options.work)
    shows = []
    if options.show in ("camera", "both"):
        shows.append(("camera", make_archive(build, options.work, "camera640", camera, 640, 480),
                      camera, 640, 480))
    if options.show in ("small", "both"):
        shows.append(("small", make_archive(build, options.work, "small", small, 640, 480),
                      small, 640, 480))
    screens = []
    if options.mode in ("window", "both"):
        screens.append(None)
    if options.mode in ("fullscreen", "both"):
        screens.append((1920, 1080))
    print("load before: %s" % open("/proc/loadavg").read().strip())
    for screen in screens:
        size = "%dx%d" % screen if screen else "1280x1024"
        xvfb = subprocess.Popen(["Xvfb", options.display, "-screen", "0", size + "x24", "-nolisten",
                                 "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)
            env = dict(os.environ, DISPLAY=options.display, QT_QPA_PLATFORM="xcb")
            env.pop("WAYLAND_DISPLAY", None)
            for name, archive, pictures, width, height in shows:
                bench_show(build, options.work, name, archive, pictures, width, height,
                           options.seconds, env, screen)
        finally:
            xvfb.terminate()
            xvfb.wait()
    print("\nload after: %s" % open("/proc/loadavg").read().strip())


if __name__ == "__main__":
    main()
