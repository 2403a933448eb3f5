#!/usr/bin/env python3
"""Picks a card the saved profile can level up, for the window session.

    pick_level_card.py PROFILE_JSON ASSETS_DIR [SKIP_LIST ...]

Reads the profile as `wallkeeper profile show` prints it and the tables under ASSETS_DIR/Json, and prints one
line "ROLE_ID<TAB>CARD_NAME<TAB>GROUP_NAME" for a card at level 1 with enough copies for level 2, in a group
not named among SKIP_LIST (the ids of groups the session moves). 德鲁伊 (r_3_3_1) is taken when it qualifies,
else the first such card by id. Exits 1 when the profile has none.
"""
import json
import os
import sys


def rows(assets, table):
    with open(os.path.join(assets, "Json", table + ".json"), encoding="utf-8") as f:
        return {row["id"]: row for row in json.load(f)[table]}


def main():
    profile_path, assets, skip = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    with open(profile_path, encoding="utf-8") as f:
        cards = json.load(f)["profile"]["cards"]
    roles, groups, levels = rows(assets, "RoleData"), rows(assets, "ListData"), rows(assets, "CardLevelData")

    def levellable(role_id):
        card, role = cards[role_id], roles.get(role_id)
        if card.get("level") != 1 or role is None or card.get("list") in skip or card.get("list") not in groups:
            return False
        need = levels.get(str(role.get("int_rare", 0)), {}).get("map_level", {}).get("2")
        return need is not None and card.get("count", 0) >= need

    chosen = [r for r in sorted(cards) if levellable(r)]
    if not chosen:
        return 1
    role_id = "r_3_3_1" if "r_3_3_1" in chosen else chosen[0]
    print(f"{role_id}\t{roles[role_id]['string_name']}\t{groups[cards[role_id]['list']]['string_name']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
