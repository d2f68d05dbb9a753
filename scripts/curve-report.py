#!/usr/bin/env python3
"""curve-report.py -- the difficulty table and curve of content/README.md from a milliner-check run.

    build/dev/tools/check/milliner-check --seeds 200 --json /tmp/rating.json
    python3 scripts/curve-report.py /tmp/rating.json

Rewrites the table between the "curve table" markers of content/README.md and writes
content/curve.svg: each level's target band (content/curve.json) as a grey bar, the measured
win rate as a dot with its 95% interval, red where it falls outside the band. Exit 1 when a
level is outside its band, 2 on bad input.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN, END = "<!-- curve table -->", "<!-- end curve table -->"


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"curve-report: {path}: {e}")


def rows(rating, bands):
    by_name = {r["name"]: r for r in rating["levels"] if r.get("bot") == "greedy"}
    out = []
    for i, band in enumerate(bands["bands"], 1):
        r = by_name.get(band["level"])
        if r is None:
            print(f"curve-report: {band['level']} was not rated", file=sys.stderr)
            sys.exit(2)
        rate = 100.0 * r["winRate"]
        low, high = (100.0 * v for v in r["winInterval95"])
        out.append(dict(n=i, name=band["level"], role=band["role"], band=(band["low"], band["high"]), rate=rate,
                        interval=(low, high), plays=r["plays"], moves=r["medianMoves"],
                        inside=band["low"] <= rate <= band["high"]))
    return out


def table(levels, seeds):
    lines = [f"Measured: greedy bot, {seeds} seeds per level (`milliner-check --seeds {seeds}`).", "",
             "| level | role | band % | win rate % | 95% interval | median moves | in band |", "|---|---|---|---|---|---|---|"]
    for v in levels:
        lines.append(f"| {v['n']} | {v['role']} | {v['band'][0]}–{v['band'][1]} | {v['rate']:.1f} | "
                     f"{v['interval'][0]:.0f}–{v['interval'][1]:.0f} | {v['moves']:g} | {'yes' if v['inside'] else '**no**'} |")
    return "\n".join(lines)


def svg(levels, seeds):
    w, h, left, right, top, bottom = 860, 400, 60, 20, 40, 50
    step = (w - left - right) / len(levels)
    y = lambda p: top + (100 - p) / 100 * (h - top - bottom)
    x = lambda n: left + (n - 0.5) * step
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" font-family="sans-serif">',
             '<rect width="100%" height="100%" fill="white"/>',
             f'<text x="{w / 2}" y="22" text-anchor="middle" font-size="15">Greedy win rate per level ({seeds} seeds), '
             'target bands in grey, 95% intervals</text>']
    for p in range(0, 101, 20):
        parts.append(f'<line x1="{left}" y1="{y(p):.1f}" x2="{w - right}" y2="{y(p):.1f}" stroke="#e4e4e4"/>')
        parts.append(f'<text x="{left - 8}" y="{y(p) + 4:.1f}" text-anchor="end" font-size="12">{p}%</text>')
    for v in levels:
        lo, hi = v["band"]
        parts.append(f'<rect x="{x(v["n"]) - step * 0.4:.1f}" y="{y(hi) - (2 if lo == hi else 0):.1f}" width="{step * 0.8:.1f}" '
                     f'height="{max(y(lo) - y(hi), 4):.1f}" fill="#d8d8d8"/>')
        if v["n"] % 5 == 0 or v["n"] == 1:
            parts.append(f'<text x="{x(v["n"]):.1f}" y="{h - bottom + 18}" text-anchor="middle" font-size="12">{v["n"]}</text>')
    parts.append(f'<text x="{w / 2}" y="{h - 10}" text-anchor="middle" font-size="13">level</text>')
    path = " ".join(f'{x(v["n"]):.1f},{y(v["rate"]):.1f}' for v in levels)
    parts.append(f'<polyline points="{path}" fill="none" stroke="#3b6fb6" stroke-width="1.5"/>')
    for v in levels:
        colour = "#3b6fb6" if v["inside"] else "#d03030"
        parts.append(f'<line x1="{x(v["n"]):.1f}" y1="{y(v["interval"][0]):.1f}" x2="{x(v["n"]):.1f}" '
                     f'y2="{y(v["interval"][1]):.1f}" stroke="{colour}" stroke-opacity="0.5"/>')
        parts.append(f'<circle cx="{x(v["n"]):.1f}" cy="{y(v["rate"]):.1f}" r="3.5" fill="{colour}">'
                     f'<title>level {v["n"]}: {v["rate"]:.1f}% (band {v["band"][0]}-{v["band"][1]}%)</title></circle>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def replace_atomically(path, text):
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temp, path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rating = load(sys.argv[1])
    bands = load(os.path.join(ROOT, "content", "curve.json"))
    levels = rows(rating, bands)
    seeds = rating.get("seeds", "?")
    readme_path = os.path.join(ROOT, "content", "README.md")
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        sys.exit(f"curve-report: {readme_path}: the markers {BEGIN} and {END} are missing")
    head, rest = readme.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    replace_atomically(readme_path, head + BEGIN + "\n" + table(levels, seeds) + "\n" + END + tail)
    replace_atomically(os.path.join(ROOT, "content", "curve.svg"), svg(levels, seeds))
    outside = [v["n"] for v in levels if not v["inside"]]
    print(f"curve-report: {len(levels) - len(outside)} of {len(levels)} levels inside their band"
          + (f"; outside: {', '.join(map(str, outside))}" if outside else ""))
    return 1 if outside else 0


if __name__ == "__main__":
    sys.exit(main())
