"""The manual page of a program against its --help: every option --help
lists is described in the page, and, for tabvar, the page's list of
formats (the entries of the --format option) is exactly the one --help
prints from the program's table of formats.

    check_manual_page.py PROGRAM MANUAL_PAGE
"""

import re
import subprocess
import sys


def main():
    program, page_path = sys.argv[1:3]
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                               check=True).stdout
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    # The page writes a hyphen of an option as \-.
    described = page.replace("\\-", "-")
    failures = []
    for option in sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text))):
        if option not in described:
            failures.append(f"{option} is in --help but not in {page_path}")
    formats_in_help = re.search(r"\nFormats:\n((?:  \S.*\n)+)", help_text)
    if formats_in_help:
        help_formats = [line.split()[0] for line in formats_in_help.group(1).splitlines()]
        # The .TP entries under --format, up to the end of its .RS list.
        listing = re.search(r'\.BI "\\-f, \\-\\-format " FORMAT\n(.*?)\n\.RE', page, re.S)
        page_formats = (re.findall(r"^\.TP(?: \d+)?\n\.B (\S+)$", listing.group(1), re.M)
                        if listing else [])
        if page_formats != help_formats:
            failures.append(f"formats: --help lists {help_formats}, the page {page_formats}")
    for failure in failures:
        print("FAIL: " + failure)
    print(f"manual page: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
