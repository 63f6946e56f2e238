"""Control inputs of 1 to 10 variants for the checks of the exports, made
from the examples: variant k reads a copy of one of the three example
results files (in turn), named v01.txt, v02.txt... with its variant name
(columns 11-19 of record 1) made MODEL01, MODEL02..., so that every
column of a table is distinct."""

import os
import shutil

EXAMPLE_RESULTS = ("results-boxcox.txt", "results-hetero.txt", "results-spatial.txt")


def write_generated_inputs(examples, directory, variants, language="en"):
    """Writes the definitions, the results files and a control card for
    `variants` variants into `directory`; returns the card's file name."""
    os.makedirs(directory, exist_ok=True)
    shutil.copyfile(f"{examples}/definitions.txt", f"{directory}/definitions.txt")
    names = []
    for k in range(variants):
        with open(f"{examples}/{EXAMPLE_RESULTS[k % 3]}", "rb") as f:
            records = f.read().split(b"\n")
        first = records[0].ljust(19)
        records[0] = first[:10] + f"MODEL{k + 1:02d}".ljust(9).encode() + first[19:]
        name = f"v{k + 1:02d}.txt"
        with open(f"{directory}/{name}", "wb") as f:
            f.write(b"\n".join(records))
        names.append(name)
    nvs = 1 if language == "en" else 0
    lines = [f" &CARD NBLOC=6, NMATR=2, NEQ={variants}, NDT=2, NVS={nvs}, NLIST=0,",
             "       NSTAT=9*1 /"]
    lines += ["SURF"] * variants
    lines += ["SURF", "MEDINC", "definitions.txt"] + names
    card = f"generated-{variants}-{language}.card"
    with open(f"{directory}/{card}", "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    return card
