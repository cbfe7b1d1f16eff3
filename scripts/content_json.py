"""JSON as the content generators write it: short members on one line, so a level or a scene
reads object by object and a change shows as a small diff."""

import json
import os
import sys


def render(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    pad = "  " * indent
    if len(flat) + len(pad) <= 100 or not isinstance(value, (dict, list)):
        return flat
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        items = [inner + render(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + render(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write_or_check_files(resources, files, check, script, strays=()):
    """Writes `files` (path under `resources` -> text or bytes), or with `check` only compares
    them with what is committed, and also fails for each of `strays` (files on disk the script
    owns but no longer makes). Returns the exit status."""
    if not check:
        for path, data in files.items():
            full = os.path.join(resources, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            if isinstance(data, bytes):
                with open(full, "wb") as f:
                    f.write(data)
            else:
                with open(full, "w", encoding="utf-8", newline="\n") as f:
                    f.write(data)
        return 0
    problems = []
    for path, data in sorted(files.items()):
        try:
            with open(os.path.join(resources, path), "rb") as f:
                committed = f.read()
        except FileNotFoundError:
            problems.append("resources/%s is missing" % path)
            continue
        expected = data if isinstance(data, bytes) else data.encode("utf-8")
        if committed != expected:
            problems.append("resources/%s differs from the generator's output" % path)
    problems += ["resources/%s is not made by the generator" % path for path in sorted(strays)]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("rerun %s and commit the result" % script, file=sys.stderr)
        return 1
    return 0
