#!/usr/bin/env python3
"""Video export benchmark: `zlb export` of the demo and of a show of 20 camera-size JPEGs
(6000 x 4000, the playback benchmark's pictures) in a 640 x 480 window, to MP4 and WebM.

    bench/export_bench.py build            # the build folder holding zlb and demo/ZELBA.ZLB

Prints per export: the video's length, the wall time and the speed (video seconds per
wall second), the CPU seconds (from /usr/bin/time), and where the time went as zlb reports
it: composing (engine ticks and frames, pictures decoded), converting (RGB to YUV),
encoding (encoders and writing), sound, and the counting pass that finds the length.
Each file is then read back with ffprobe: duration, frame count, stream kinds.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playback_bench  # noqa: E402  (its pictures and show archives)


def ffprobe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_type,codec_name,width,height,nb_read_frames:format=duration",
                          "-of", "default=noprint_wrappers=1", path],
                         check=True, capture_output=True, text=True).stdout
    streams = re.findall(r"codec_name=(\w+)\ncodec_type=(\w+)", out)
    frames = re.search(r"nb_read_frames=(\d+)", out)
    size = re.search(r"width=(\d+)\nheight=(\d+)", out)
    duration = re.search(r"duration=([\d.]+)", out)
    return ("%s, %s frames, %s s, %s" % (
        "x".join(size.groups()) if size else "?", frames.group(1) if frames else "?",
        duration.group(1) if duration else "?",
        " + ".join("%s %s" % (kind, name) for name, kind in streams)))


def export(zlb, archive, out):
    with tempfile.NamedTemporaryFile("r", suffix=".time") as timing:
        result = subprocess.run(["/usr/bin/time", "-v", "-o", timing.name, zlb, "export", archive, out],
                                check=True, capture_output=True, text=True)
        cpu, rss = playback_bench.time_figures(timing.name)
    text = result.stdout
    frames = int(re.search(r"frames: (\d+)", text).group(1))
    seconds = re.search(r"seconds: ([\d.]+) \(composing ([\d.]+), converting ([\d.]+), encoding ([\d.]+), "
                        r"sound ([\d.]+), length ([\d.]+)\)", text)
    total, composing, converting, encoding, sound, counting = (float(v) for v in seconds.groups())
    video = frames * 0.04
    print("%-28s %6.1f s video  %6.2f s wall  %5.1fx real time  %5.2f s CPU  %4.0f MB" %
          (os.path.basename(out), video, total, video / total, cpu, rss))
    print("%-28s composing %.2f  converting %.2f  encoding %.2f  sound %.2f  length %.2f" %
          ("", composing, converting, encoding, sound, counting))
    print("%-28s ffprobe: %s" % ("", ffprobe(out)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--work", default="/tmp/zelba-playback-bench")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    zlb = os.path.join(build, "src", "tools", "zlb", "zlb")
    camera, _ = playback_bench.make_pictures(args.work)
    shows = [("demo", os.path.join(build, "demo", "ZELBA.ZLB")),
             ("camera-640x480", playback_bench.make_archive(build, args.work, "export-camera", camera, 640, 480))]
    for name, archive in shows:
        for extension in ("mp4", "webm"):
            export(zlb, archive, os.path.join(args.work, "%s.%s" % (name, extension)))


if __name__ == "__main__":
    main()
