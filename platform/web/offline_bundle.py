#!/usr/bin/env python3
"""Write the page's two scripts that load before the game into the servable page: boot.js, and sw.js, the
service worker (service_worker.js) with the bundle's list, every file the page needs with its SHA-256 and
size, and a version taken from all of them, so that a new bundle is a new worker and a cache of its own.
Both go out without their comment lines and indentation: they count in the page's download.

    python3 offline_bundle.py SITE_DIR SERVICE_WORKER_SOURCE BOOT_SOURCE
"""

import hashlib
import json
import sys
from pathlib import Path

# Every file of the page; sw.js itself is the browser's to fetch.
FILES = ["index.html", "boot.js", "mythquiz.js", "mythquiz.wasm", "mythquiz.data", "manifest.webmanifest",
         "icon-192.png", "icon-512.png", "turn_phone.png",
         "turn_phone_upright.png"]
MARK = "/* BUNDLE */ { version: 'unbuilt', files: {} }"


def squeezed(text):
    """The script without its comment lines and indentation (its lines hold no strings that span lines)."""
    lines = (line.strip() for line in text.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//")) + "\n"


def main(site, template, boot):
    site = Path(site)
    (site / "boot.js").write_text(squeezed(Path(boot).read_text(encoding="utf-8")), encoding="utf-8")
    files = {}
    for name in FILES:
        body = (site / name).read_bytes()
        files[name] = {"sha256": hashlib.sha256(body).hexdigest(), "size": len(body)}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    text = Path(template).read_text(encoding="utf-8")
    if MARK not in text:
        raise SystemExit(f"{template}: no bundle line to fill")
    bundle = json.dumps({"version": version, "files": files}, sort_keys=True)
    (site / "sw.js").write_text(squeezed(text.replace(MARK, bundle)), encoding="utf-8")
    print(f"sw.js: bundle {version}, {len(files)} files, {sum(f['size'] for f in files.values())} bytes")


if __name__ == "__main__":
    main(*sys.argv[1:4])
