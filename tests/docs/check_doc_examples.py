"""Runs the shell examples of the documentation, so that none of them goes
stale: every line of a ```sh block of README.md and docs/*.md that runs
tabvar or numtab (a block that starts with #! runs whole, as a script),
and every `tabvar ...` command in backquotes of a README table, from a scratch copy of examples/tabvar (the directory the examples
are written for), with the built programs first on PATH. Each must end
with status 0 and write something, on standard output or in the file it
redirects to.

    check_doc_examples.py SOURCE_DIR BIN_DIR SCRATCH_DIR
"""

import os
import re
import shutil
import subprocess
import sys

PROGRAM_LINE = re.compile(r"^(tabvar|numtab)(\s|$)")
TABLE_COMMAND = re.compile(r"^\|\s*`((?:tabvar|numtab)\s[^`]*)`")


def examples_of(path):
    """(line number, command) of every runnable example in a Markdown file:
    a block that starts with #! is one script, run whole."""
    found = []
    block = None  # the lines of the current ```sh block
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped.startswith("```"):
                if block is None and stripped in ("```sh", "```bash"):
                    block = []
                elif block is not None:
                    if block and block[0][1].startswith("#!"):
                        found.append((block[0][0], "\n".join(text for _, text in block)))
                    else:
                        found += [(n, text) for n, text in block if PROGRAM_LINE.match(text)]
                    block = None
                continue
            if block is not None:
                block.append((number, line.rstrip("\n")))
            elif match := TABLE_COMMAND.match(stripped):
                found.append((number, match.group(1)))
    return found


def main():
    source, bin_dir, scratch = (os.path.abspath(arg) for arg in sys.argv[1:4])
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(f"{source}/examples", f"{scratch}/examples")
    workdir = f"{scratch}/examples/tabvar"
    # What the batch script of the README loops over.
    os.makedirs(f"{workdir}/studies")
    os.makedirs(f"{workdir}/reports")
    for card in ("english.card", "french.card"):
        shutil.copyfile(f"{workdir}/{card}", f"{workdir}/studies/{card}")
    env = dict(os.environ, PATH=f"{bin_dir}/tabvar:{bin_dir}/numtab:" + os.environ["PATH"])
    documents = [f"{source}/README.md"] + sorted(
        f"{source}/docs/{name}" for name in os.listdir(f"{source}/docs") if name.endswith(".md"))
    failures = checked = 0
    for document in documents:
        for number, command in examples_of(document):
            checked += 1
            where = f"{os.path.relpath(document, source)}:{number}: {command.splitlines()[0]}"
            script = command.startswith("#!")
            target = None if script else re.search(r"(?<![2&])>\s*([^\s<>|]+)", command)
            output_option = None if script else re.search(r"(?:--output|-o)[ =](\S+)", command)
            written = target.group(1) if target else (
                output_option.group(1) if output_option else None)
            if written and os.path.exists(f"{workdir}/{written}"):
                os.remove(f"{workdir}/{written}")
            result = subprocess.run(["bash", "-c", command], cwd=workdir, env=env,
                                    capture_output=True, check=False)
            if result.returncode != 0:
                failures += 1
                print(f"FAIL: {where}: status {result.returncode}: {result.stderr[-300:]!r}")
                continue
            if script:
                produced = len(os.listdir(f"{workdir}/reports"))
            else:
                produced = (os.path.getsize(f"{workdir}/{written}") if written
                            else len(result.stdout))
            if produced == 0:
                failures += 1
                print(f"FAIL: {where}: wrote nothing")
    print(f"documentation examples: {checked - failures} passed, {failures} failed")
    if checked == 0:
        print("FAIL: no example found")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
