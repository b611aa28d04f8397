#!/usr/bin/env python3
"""Writes every picture of the game from the readable descriptions in this folder.

    python3 tools/art/make_art.py

The sheets it writes under data/resources are text grids on the shared palette
(data/resources/Palettes/Vorlans.palette.json); commit them with the script.
"""

import board
import figures
import overlays
import title
import ui


def main():
    board.tiles()
    tree, rock = board.doodads()
    board.points_of_interest()
    heal = board.powerups()
    overlays.banners()
    overlays.status_icons()
    overlays.bars()
    overlays.turn_arrow()
    overlays.reinforce_arrow()
    overlays.effects()
    overlays.clouds()
    overlays.unit_overlays(tree, rock, heal)
    figures.build_all()
    title.build()
    ui.build_all()  # last: the portraits are taken from the figures


if __name__ == "__main__":
    main()
