#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over every source file of the build and fails
on any warning. A file that passed is remembered with a hash of itself, the project headers it
includes (read from the compiler's dependency file) and the check list, so a local run only
looks at what changed; a fresh build folder (CI) checks everything.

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


config = digest([source / ".clang-tidy"])
all_headers = sorted(source.glob("src/**/*.h")) + sorted(source.glob("tests/**/*.h"))
entries = json.loads((build / "compile_commands.json").read_text())
files = {}
for e in entries:
    path = pathlib.Path(e["file"]).resolve()
    if source in path.parents and build not in path.parents:
        files[path] = e
stamps = build / "tidy-stamps"
stamps.mkdir(exist_ok=True)


def included_headers(entry):
    """The project headers one file includes, from the dependency file the compiler wrote beside
    its object; every project header when there is none (a file never built)."""
    args = entry.get("command", "").split()
    if "-o" not in args:
        return all_headers
    depfile = pathlib.Path(entry["directory"]) / (args[args.index("-o") + 1] + ".d")
    if not depfile.exists():
        return all_headers
    words = depfile.read_text().replace("\\\n", " ").split()[1:]
    deps = {(pathlib.Path(entry["directory"]) / w).resolve() for w in words if w.endswith(".h")}
    return sorted(d for d in deps if source in d.parents and build not in d.parents and d.exists())


def check(path):
    key = digest([path] + included_headers(files[path])) + config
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
    problems = [p for p in pool.map(check, sorted(files)) if p]
for p in problems:
    print(p)
print(f"clang-tidy: {len(files)} files, {len(problems)} with warnings")
sys.exit(1 if problems else 0)
