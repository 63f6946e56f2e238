"""What an example control card asks for, read from its namelist the way a
user reads it: the language (NVS), the number of variants (NEQ), whether
the run only lists the definitions (NLIST), the blocks and matrices."""

import re
from collections import namedtuple

CardSettings = namedtuple("CardSettings", "language variants list_only blocks matrices")


def _setting(text, name, default):
    match = re.search(rf"\b{name}\s*=\s*(-?\d+)", text)
    return int(match.group(1)) if match else default


def card_settings(directory, card):
    with open(f"{directory}/{card}", encoding="latin-1") as f:
        namelist = f.read().split("/", 1)[0]
    return CardSettings(
        language="fr" if _setting(namelist, "NVS", 0) == 0 else "en",
        variants=max(0, _setting(namelist, "NEQ", 0)),
        list_only=_setting(namelist, "NLIST", 0) != 0,
        blocks=_setting(namelist, "NBLOC", 0),
        matrices=max(0, _setting(namelist, "NMATR", 0)))
