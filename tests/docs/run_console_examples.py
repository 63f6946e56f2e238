"""Runs every example of the documentation that shows its output, and
compares the output with what the document shows, through cram.

An example that shows output is a ```console block of README.md or
docs/*.md, or a .nf block of a manual page whose first line starts with
"$ ". In it, a line "$ COMMAND" is run (lines "> ..." right after it
continue it), the lines up to the next "$ " are what it writes, standard
error merged into standard output, and a last line "[N]" is its exit
status when that is not 0: cram's own form.

Every block runs in a fresh shell from a scratch copy of the tree's
examples/ and tests/numtab/fixtures/ (at the same places: the commands are
written as if typed at the top of a clone), with the built programs first
on PATH.

    run_console_examples.py SOURCE_DIR BIN_DIR SCRATCH_DIR [CRAM]
"""

import os
import re
import shutil
import subprocess
import sys

# Escapes of the manual pages' example blocks, in the order they are undone.
ROFF_ESCAPES = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\(ga", "`"),
                ("\\(em", "\u2014"), ("\\(en", "\u2013"), ("\\&", ""),
                ("\\e", "\\")]


def markdown_blocks(path):
    """(line number, lines) of each ```console block of a Markdown file."""
    blocks, block, start = [], None, 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n")
            if block is None:
                if text.strip() == "```console":
                    block, start = [], number + 1
            elif text.strip() == "```":
                blocks.append((start, block))
                block = None
            else:
                block.append(text)
    if block is not None:
        raise SystemExit(f"{path}:{start - 1}: console block never closed")
    return blocks


def unescape_roff(text):
    for escape, plain in ROFF_ESCAPES:
        text = text.replace(escape, plain)
    return text


def manual_page_blocks(path):
    """(line number, lines) of each .nf block of a manual page that opens
    with a command line ("$ ...")."""
    blocks, block, start = [], None, 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n")
            if text == ".nf":
                block, start = [], number + 1
            elif text == ".fi" and block is not None:
                lines = [unescape_roff(t) for t in block if t not in (".RS", ".RE")]
                if lines and lines[0].startswith("$ "):
                    blocks.append((start, lines))
                block = None
            elif block is not None:
                block.append(text)
    return blocks


def cram_test(document, blocks):
    """The cram test of one document: each block in a fresh subshell from
    the scratch tree, a comment naming where it stands."""
    lines = []
    for start, block in blocks:
        lines.append(f"{document}:{start}:")
        lines.append('  $ cd "$DOC_ROOT"')
        continues = False
        for text in block:
            if text.startswith("$ "):
                lines.append("  " + text)
                continues = True
            elif text.startswith("> ") and continues:
                lines.append("  " + text)
            else:
                lines.append("  " + text if text else "  ")
                continues = False
        lines.append("")
    return "\n".join(lines) + "\n"


def main():
    source, bin_dir, scratch = (os.path.abspath(arg) for arg in sys.argv[1:4])
    cram = sys.argv[4] if len(sys.argv) > 4 else "cram3"
    shutil.rmtree(scratch, ignore_errors=True)
    root = f"{scratch}/tree"
    shutil.copytree(f"{source}/examples", f"{root}/examples")
    shutil.copytree(f"{source}/tests/numtab/fixtures", f"{root}/tests/numtab/fixtures")
    tests = f"{scratch}/cram"
    os.makedirs(tests)

    documents = [("README.md", markdown_blocks)]
    documents += [(f"docs/{name}", markdown_blocks)
                  for name in sorted(os.listdir(f"{source}/docs")) if name.endswith(".md")]
    documents += [(f"docs/man/{name}", manual_page_blocks)
                  for name in sorted(os.listdir(f"{source}/docs/man"))]
    written, examples = [], 0
    for document, blocks_of in documents:
        blocks = blocks_of(f"{source}/{document}")
        if not blocks:
            continue
        examples += sum(1 for _, block in blocks for t in block if t.startswith("$ "))
        name = re.sub(r"[^A-Za-z0-9.]", "_", document) + ".t"
        with open(f"{tests}/{name}", "w", encoding="utf-8") as f:
            f.write(cram_test(document, blocks))
        written.append(name)
    if not written:
        print("FAIL: no console example found")
        return 1

    env = dict(os.environ, DOC_ROOT=root,
               PATH=f"{bin_dir}/tabvar:{bin_dir}/numtab:{bin_dir}/recfmt:" + os.environ["PATH"])
    result = subprocess.run([cram, "--shell=/bin/bash", "--indent=2", *written],
                            cwd=tests, env=env, check=False)
    print(f"console examples: {examples} commands in {len(written)} documents")
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
