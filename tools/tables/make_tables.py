#!/usr/bin/env python3
"""Writes the game's generated tables under assets/Text/.

The upgrade curves, the general stage list and the endless stage list are formulas; this script
turns them into the comma-separated files the game reads, so a change of curve is one edit here
and a rerun. The small hand-made tables (bosses, vehicles, maps, props, languages) are edited in
place and not touched by this script. docs/tables.md explains every column and curve.

    python3 tools/tables/make_tables.py            # rewrite the tables
    python3 tools/tables/make_tables.py --simulate  # print how a steady player progresses
"""

import math
import pathlib
import sys

TEXT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Text"

MAX_LEVEL = 100          # rows 0 .. 100 in every upgrade table
GENERAL_STAGES = 500     # the daily gift's coin table tops out at stage 480
ENDLESS_STEPS = 60       # distinct endless difficulties, each written as two equal rows
BOSS_EVERY = 5           # every fifth general stage is a boss stage
BOSS_KINDS = 7


def nice(value):
    """Rounds a price to three significant digits so the shop shows tidy numbers."""
    if value < 1000:
        return int(round(value))
    digits = int(math.floor(math.log10(value))) - 2
    step = 10 ** digits
    return int(round(value / step) * step)


def fire_speed(level):
    return 2 + level


def fire_power(level):
    return int(round(10 * 1.045 ** level + 2 * level))


def coin_bonus(level):
    return round(1 + 0.04 * level, 2)


def offline_bonus(level):
    """Six hours away (the most that counts) pay about three stages of play at the same level;
    the small linear part makes every early level worth buying."""
    return round(1 + 0.2 * level + 3 * player_income(level) / 360, 1)


def stage_factor(stage):
    return 0.49 + 0.01 * stage if stage <= 50 else 1.0


def dps(speed_level, power_level, stage):
    cap = 3 * stage
    speed = fire_speed(min(speed_level, cap))
    power = fire_power(min(power_level, cap))
    return int(power * (speed + 4) * stage_factor(stage))


def balls_of_stage(stage):
    return int(round(6 + 24 * ((stage - 1) / (GENERAL_STAGES - 1)) ** 0.8))


def degree_of_stage(stage):
    return 1 + (stage - 1) // 25


def hardrate_of_stage(stage):
    if stage <= 3:
        return 0.0
    return round(min(0.45, 0.02 + 0.0009 * stage), 3)


def boss_of_stage(stage):
    """Boss id 1 .. 7 for a boss stage, in rotation; 0 for a normal stage."""
    if stage % BOSS_EVERY:
        return 0
    return (stage // BOSS_EVERY - 1) % BOSS_KINDS + 1


# Bosses whose skill keeps bullets off them get less life, so every kind takes about as long.
BOSS_LIFE_SHARE = {1: 0.8, 2: 0.9, 3: 0.55, 4: 0.85, 5: 1.0, 6: 1.0, 7: 1.0}


def boss_life_factor(stage, boss):
    return round((20 + 0.05 * stage) * BOSS_LIFE_SHARE[boss], 1)


def stage_income(stage, speed_level, power_level, coin_level):
    """Coins one general stage pays, on average: balls x life x coin rate x the split's deaths."""
    balls = balls_of_stage(stage) / 2 + 1
    life = (0.75 + 1.5 * hardrate_of_stage(stage)) * dps(speed_level, power_level, stage)
    deaths_life = 1.85  # every death pays for its own life: a ball of size s pays (s + 1) times
    critical = 1.1
    return balls * life * deaths_life * 0.041 * coin_bonus(coin_level) * critical


def player_income(level):
    """What a player whose four upgrades sit at this level earns per stage at stage 4 x level,
    taken from the unrounded curves so that the prices grow without jumps."""
    stage = max(1, 4 * level)
    balls = 6 + 24 * ((stage - 1) / (GENERAL_STAGES - 1)) ** 0.8
    hardrate = min(0.45, 0.02 + 0.0009 * stage)
    power = 10 * 1.045 ** level + 2 * level
    life = (0.75 + 1.5 * hardrate) * power * (fire_speed(level) + 4) * stage_factor(stage)
    return (balls / 2 + 1) * life * 1.85 * 0.041 * (1 + 0.04 * level) * 1.1


# Each kind's price is a share of the income of the stage where a steady player buys it.
PRICE_SHARE = {"speed": 0.9, "power": 1.1, "coin": 1.0, "offline": 0.8}


def price(kind, level):
    if level == 0:
        return 0
    return max(10 * level, nice(PRICE_SHARE[kind] * player_income(level)))


def write(name, header, rows):
    lines = [",".join(header)] + [",".join(str(cell) for cell in row) for row in rows]
    (TEXT / name).write_text("\n".join(lines) + "\n", encoding="utf-8")


def upgrade_tables():
    levels = range(MAX_LEVEL + 1)
    write("FireSpeed.txt", ["level", "firespeed", "coins"],
          [(lv, fire_speed(lv), price("speed", lv)) for lv in levels])
    write("FirePower.txt", ["level", "firepower", "coins"],
          [(lv, fire_power(lv), price("power", lv)) for lv in levels])
    write("CoinsUpgrade.txt", ["level", "bonus", "coins"],
          [(lv, coin_bonus(lv), price("coin", lv)) for lv in levels])
    write("OfflineCoins.txt", ["level", "bonus", "coins"],
          [(lv, offline_bonus(lv), price("offline", lv)) for lv in levels])


def general_stages():
    rows = []
    for stage in range(1, GENERAL_STAGES + 1):
        boss = boss_of_stage(stage)
        if boss:
            row = (stage, 2, boss, boss_life_factor(stage, boss))
        else:
            row = (stage, 1, balls_of_stage(stage), 0)
        rows.append(row + (degree_of_stage(stage), hardrate_of_stage(stage), stage))
    write("StageList.txt", ["id", "type", "parm1", "parm2", "degree", "hardrate", "stage_id"], rows)


def endless_stages():
    """Two equal rows per difficulty: whether a finished endless stage moves the run on by one
    row or by two, the run climbs the same curve."""
    rows = []
    for step in range(1, ENDLESS_STEPS + 1):
        number = min(8, 3 + (step - 1) // 10)
        balls = 10 + 2 * step
        dps_factor = 2 + (step - 1) // 5
        bounce = round(min(0.45, 0.15 + 0.005 * step), 3)
        special = round(min(0.45, 0.05 + 0.007 * step), 3)
        for row in (2 * step - 1, 2 * step):
            rows.append((row, 1, number, balls, dps_factor, 1.5, bounce, special, 0.08,
                         30, 50, 20, row))
    write("LeveStage.txt", ["id", "type", "Number", "balls", "DPS", "Interval", "bounce_ball",
                            "Special", "Prop_PR", "little_ball", "normal_ball", "big_ball",
                            "Schedule"], rows)


def simulate():
    """A player who finishes every stage and spends every coin on the cheapest upgrade."""
    levels = {"speed": 0, "power": 0, "coin": 0, "offline": 0}
    coins = 100
    for stage in range(1, GENERAL_STAGES + 1):
        coins += stage_income(stage, levels["speed"], levels["power"], levels["coin"])
        while True:
            kind = min((k for k in levels if levels[k] < MAX_LEVEL),
                       key=lambda k: price(k, levels[k] + 1), default=None)
            if kind is None or price(kind, levels[kind] + 1) > coins:
                break
            coins -= price(kind, levels[kind] + 1)
            levels[kind] += 1
        if stage % 25 == 0:
            print(f"stage {stage:3}: dps {dps(levels['speed'], levels['power'], stage):7} "
                  f"levels {levels} coins {int(coins)}")


if __name__ == "__main__":
    if "--simulate" in sys.argv:
        simulate()
    else:
        upgrade_tables()
        general_stages()
        endless_stages()
