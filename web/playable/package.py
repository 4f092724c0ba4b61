#!/usr/bin/env python3
"""Makes each network's playable from the one playable page the web build links.

    package.py PAGE OUTDIR NETWORK...     NETWORK: mraid, ironsource, meta, google, plain or all

Each network's build is OUTDIR/NETWORK/index.html: the page with that network's head tags
(networks/NETWORK.head.html, when there is one) and the page's lifecycle (lifecycle.js) with that
network's adapter (networks/NETWORK.js), and nothing of any other network. Google takes a ZIP:
OUTDIR/google.zip holds the same index.html. Prints each build's size and gzip size.
"""
import gzip
import sys
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
NETWORKS = ["mraid", "ironsource", "meta", "google", "plain"]
HEAD_MARK = "<!--ringpour:network-head-->"
PAGE_MARK = "<!--ringpour:network-page-->"


def build_page(page: str, network: str) -> str:
    if page.count(HEAD_MARK) != 1 or page.count(PAGE_MARK) != 1:
        sys.exit("package.py: the playable page lacks its network marks")
    head_file = HERE / "networks" / f"{network}.head.html"
    head = head_file.read_text() if head_file.exists() else ""
    script = (HERE / "lifecycle.js").read_text() + (HERE / "networks" / f"{network}.js").read_text()
    if "</script" in script:
        sys.exit("package.py: a page script must not close its own tag")
    return page.replace(HEAD_MARK, head.strip()).replace(PAGE_MARK, "<script>\n" + script + "</script>")


def size_line(path: Path) -> str:
    data = path.read_bytes()
    return f"{path}: {len(data)} bytes, {len(gzip.compress(data, 9, mtime=0))} bytes gzipped"


def write_zip(path: Path, name: str, data: bytes) -> None:
    # A fixed date, so the same page makes the same archive.
    entry = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    entry.compress_type = zipfile.ZIP_DEFLATED
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(entry, data, compresslevel=9)


def main(argv: list) -> int:
    if len(argv) < 4:
        sys.exit(__doc__)
    page = Path(argv[1]).read_text(encoding="utf-8")
    out = Path(argv[2])
    wanted = NETWORKS if "all" in argv[3:] else argv[3:]
    for network in wanted:
        if network not in NETWORKS:
            sys.exit(f"package.py: unknown network {network} (one of {', '.join(NETWORKS)} or all)")
        folder = out / network
        folder.mkdir(parents=True, exist_ok=True)
        index = folder / "index.html"
        index.write_text(build_page(page, network), encoding="utf-8")
        print(size_line(index))
        if network == "google":
            archive = out / "google.zip"
            write_zip(archive, "index.html", index.read_bytes())
            print(f"{archive}: {archive.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
