"""The web page as a browser lays it out: headless Chromium at a phone's width and at a desktop's.

    check_page_layout.py EXPORT_SAMPLES SHOTS    (the program that writes the pages; a folder
                                                  for the screenshots)

For each page of the weeks every reader is tried on, and for the sample with its awkward
Sunday, the page is shown in a frame exactly that wide (a headless window is never narrower
than 500 px), and a small script run in the page collects each text node's words and their line boxes
(Range.getClientRects()): no word of a cell may be split across lines, and no text may stand
outside its cell, heading or list item. At 390 px the page shows the list and never scrolls
sideways; at 1280 px it shows the table, and the table fits the window (its text smaller where
the longest words need it, as on paper). Screenshots
of every page at both widths go to SHOTS, to be looked at.

Without Chromium the check is skipped (exit 77), except in CI (CI=true), where it fails.
"""
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
SKIP = 77
PHONE, DESKTOP = 390, 1280
SHOT_HEIGHT = {PHONE: 2400, DESKTOP: 900}
LEAST_WINDOW = 500

# Run in the page once it is laid out; leaves its findings as JSON in <pre id="layout-check">
# in the document that frames it.
MEASURE = r"""
<script>
(function () {
  const result = {width: innerWidth, pageWidth: document.documentElement.scrollWidth,
                  boxes: 0, words: 0, split: [], outside: []};
  const shown = el => el && getComputedStyle(el).display !== 'none';
  const table = document.querySelector('.week');
  result.view = shown(table) ? 'table' : shown(document.querySelector('.days')) ? 'list' : 'none';
  result.tableSpare = table.clientWidth - table.scrollWidth;
  for (const box of document.querySelectorAll('h1, th, td, h2, li, p')) {
    if (box.getClientRects().length === 0)
      continue; // not shown at this width
    result.boxes++;
    const outer = box.getBoundingClientRect();
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const word = /\S+/g;
      for (let m = word.exec(node.data); m; m = word.exec(node.data)) {
        result.words++;
        const range = document.createRange();
        range.setStart(node, m.index);
        range.setEnd(node, m.index + m[0].length);
        const rects = [...range.getClientRects()].filter(r => r.width > 0);
        if (new Set(rects.map(r => Math.round(r.bottom))).size > 1)
          result.split.push(m[0]);
        if (rects.some(r => r.left < outer.left - 0.5 || r.right > outer.right + 0.5 ||
                            r.top < outer.top - 0.5 || r.bottom > outer.bottom + 0.5))
          result.outside.push(m[0]);
      }
    }
  }
  const out = parent.document.createElement('pre');
  out.id = 'layout-check';
  out.textContent = JSON.stringify(result);
  parent.document.body.appendChild(out);
})();
</script>
"""


def chromium(profile, width, height, *arguments):
    command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}", "--hide-scrollbars", f"--window-size={width},{height}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return subprocess.run(command + list(arguments), capture_output=True, text=True, timeout=120)


def framed(page, width, scratch, script=""):
    """A page that shows `page` in a frame `width` CSS pixels wide, as a phone's screen is."""
    text = page.read_text(encoding="utf-8").replace("</body>", script + "</body>")
    frame = scratch / f"frame-{width}-{'probe-' if script else ''}{page.name}"
    frame.write_text(
        '<!DOCTYPE html>\n<html><body style="margin: 0">'
        f'<iframe srcdoc="{html.escape(text, quote=True)}" style="display: block; border: 0; '
        f'width: {width}px; height: {SHOT_HEIGHT[width]}px"></iframe></body></html>\n',
        encoding="utf-8")
    return frame


def measure(page, width, scratch):
    probe = framed(page, width, scratch, MEASURE)
    profile = tempfile.mkdtemp(dir=scratch)
    run = chromium(profile, max(width, LEAST_WINDOW), SHOT_HEIGHT[width], "--dump-dom",
                   probe.as_uri())
    found = re.search(r'<pre id="layout-check">(.*?)</pre>', run.stdout, re.S)
    if not found:
        raise RuntimeError(f"{page.name} at {width} px: no result\n{run.stderr[-2000:]}")
    text = found.group(1).replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")
    return json.loads(text)


def screenshot(page, width, scratch, shots):
    profile = tempfile.mkdtemp(dir=scratch)
    shot = shots / f"{page.stem}-{width}.png"
    # The window's left part, exactly the frame.
    run = chromium(profile, width, SHOT_HEIGHT[width], f"--screenshot={shot}",
                   framed(page, width, scratch).as_uri())
    if not shot.exists():
        raise RuntimeError(f"no screenshot of {page.name} at {width} px\n{run.stderr[-2000:]}")


def main():
    if not Path(CHROMIUM).exists():
        if os.environ.get("CI") == "true":
            print(f"FAIL: {CHROMIUM} is missing; CI must have it (tools/dev.sh installs it)")
            return 1
        print(f"SKIP: {CHROMIUM} is not installed, so the page's layout is not checked")
        return SKIP
    shots = Path(sys.argv[2])
    shots.mkdir(parents=True, exist_ok=True)
    failures = []
    with tempfile.TemporaryDirectory() as name:
        scratch = Path(name)
        subprocess.run([sys.argv[1], str(scratch)], check=True)
        pages = sorted(scratch.glob("reading-*.html")) + [scratch / "week.html"]
        for page in pages:
            for width in (PHONE, DESKTOP):
                where = f"{page.stem} at {width} px"
                result = measure(page, width, scratch)
                screenshot(page, width, scratch, shots)
                if result["width"] != width:
                    failures.append(f"{where}: the window is {result['width']} px wide")
                wanted = "list" if width < 700 else "table"
                if result["view"] != wanted:
                    failures.append(f"{where}: shows the {result['view']}, not the {wanted}")
                if result["words"] < 50:
                    failures.append(f"{where}: only {result['words']} words measured")
                if result["split"]:
                    failures.append(f"{where}: words split across lines: {result['split'][:10]}")
                if result["outside"]:
                    failures.append(f"{where}: text outside its box: {result['outside'][:10]}")
                if width == PHONE and result["pageWidth"] > width:
                    failures.append(f"{where}: scrolls sideways, {result['pageWidth']} px wide")
                if width == DESKTOP and result["tableSpare"] < 0:
                    failures.append(f"{where}: the table is {-result['tableSpare']} px too wide")
                print(f"{where}: {result['view']}, {result['boxes']} boxes, "
                      f"{result['words']} words, table spare {result['tableSpare']} px")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
