#!/usr/bin/env python3
"""Makes the playable one file from the page, script and wasm the web build links.

    single_file.py PAGE OUTPUT

PAGE is the linked page (NAME.html, with NAME.js and NAME.wasm beside it). OUTPUT gets the page
with the script inline and the wasm, gzipped, in a data block ahead of it, which the page decodes,
unpacks and starts compiling before the script is parsed (wasm-start.js). A wasm inside the script
as one string cost the start the parsing of that string and a decode in JavaScript; as base64 it
also defeated the gzip of the servers that send the page (the file 1.5 MB, 577 KB gzipped; with the
wasm gzipped first, 638 KB and 440 KB).
"""
import base64
import gzip
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def inline_page(page: str, name: str, script: str, wasm: bytes) -> str:
    tag = re.compile(r'<script async type="text/javascript" src="' + re.escape(name) + r'\.js"></script>')
    if len(tag.findall(page)) != 1:
        sys.exit(f"single_file.py: the page has no single script tag for {name}.js")
    start = (HERE / "wasm-start.js").read_text()
    for text in (script, start):
        if "</script" in text:
            sys.exit("single_file.py: a page script must not close its own tag")
    # mtime 0: the same wasm makes the same page.
    data = base64.b64encode(gzip.compress(wasm, 9, mtime=0)).decode("ascii")
    block = ('<script type="application/octet-stream" id="ringpour-wasm">' + data + "</script>\n"
             "<script>\n" + start + "</script>\n<script>\n" + script + "</script>")
    return tag.sub(lambda _: block, page)


def main(argv: list) -> int:
    if len(argv) != 3:
        sys.exit(__doc__)
    page_path = Path(argv[1])
    name = page_path.stem
    page = page_path.read_text(encoding="utf-8")
    script = page_path.with_suffix(".js").read_text(encoding="utf-8")
    wasm = page_path.with_suffix(".wasm").read_bytes()
    Path(argv[2]).write_text(inline_page(page, name, script, wasm), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
