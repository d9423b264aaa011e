#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over every source file of the build and fails
on any warning. A file that passed is remembered with a hash of itself, the project's headers
and the check list, so a local run only looks at what changed; a fresh build folder (CI)
checks everything.

usage: run_tidy.py SOURCE_DIR BUILD_DIR"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys

source, build = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
tidy = shutil.which("clang-tidy")
if not tidy:
    print("clang-tidy is not installed (scripts/setup.sh installs it)")
    sys.exit(1)


def digest(paths):
    h = hashlib.sha1()
    for p in paths:
        h.update(p.read_bytes())
    return h.hexdigest()


shared = digest(sorted(source.glob("src/**/*.h")) + sorted(source.glob("tests/**/*.h")) + [source / ".clang-tidy"])
entries = json.loads((build / "compile_commands.json").read_text())
files = sorted({pathlib.Path(e["file"]).resolve() for e in entries})
files = [f for f in files if source in f.parents and build not in f.parents]
stamps = build / "tidy-stamps"
stamps.mkdir(exist_ok=True)


def check(path):
    key = digest([path]) + shared
    stamp = stamps / hashlib.sha1(str(path).encode()).hexdigest()
    if stamp.exists() and stamp.read_text() == key:
        return None
    run = subprocess.run([tidy, "-p", str(build), "--quiet", "--extra-arg=-Wno-unknown-warning-option", str(path)],
                         capture_output=True, text=True)
    output = run.stdout.strip()
    if run.returncode == 0 and "warning:" not in output:
        stamp.write_text(key)
        return None
    return output or run.stderr.strip()


with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
    problems = [p for p in pool.map(check, files) if p]
for p in problems:
    print(p)
print(f"clang-tidy: {len(files)} files, {len(problems)} with warnings")
sys.exit(1 if problems else 0)
