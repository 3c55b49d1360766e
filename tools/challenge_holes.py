#!/usr/bin/env python3
"""Writes the daily-challenge hole scenes (content/scenes/Novice1.1.json ... Pro3.3.json).

Each hole is the level prefab with its own ground, hazards and ball stock, the ball marked as
a challenge ball, and the intro text of a challenge run. A hole is given as the ground's
outline from the left border to the cup's left lip and on to the right wall; the cup is cut
in at `cup`. Run it after changing a hole, then find a winning input again with
build/tools/shot_search SCENE --expect tests/holes/SCENE.expect.json > tests/holes/SCENE.json
With --check it writes nothing and fails if a scene is not what it would write.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"

GROUND = {"color": "#a0703f", "colorBottom": "#6b4424", "outline": "#5cc25c"}
WATER = ([0.23, 0.65, 0.91, 0.85], [0.1, 0.35, 0.6, 0.9])
LAVA = ([1.0, 0.42, 0.1, 1.0], [0.85, 0.15, 0.05, 1.0])
BOTTOM = -12


def cup_points(cx, g):
    return [[cx - 0.3, g], [cx - 0.25, g - 0.45], [cx + 0.25, g - 0.45], [cx + 0.3, g]]


def right_wall(x, g):
    # The rise that keeps a long shot on the course.
    return [[x, g], [x + 0.55, g + 0.35], [x + 0.9, g + 1.0], [x + 1.05, g + 1.9], [x + 1.2, g + 3.0]]


def outline(hole):
    """The ground's top edge: left border, the hole's points, the cup, the right wall."""
    pts = [[-4, hole["tee"][1]]] + [list(p) for p in hole["ground"]]
    cx, g = hole["cup"]
    pts += cup_points(cx, g)
    pts += [list(p) for p in hole.get("after", [])]
    pts += right_wall(hole["end"], pts[-1][1] if hole.get("after") else g)
    # Features meet at shared points; a chain may not repeat one.
    kept = []
    for p in pts:
        p = [round(p[0], 3), round(p[1], 3)]
        if not kept or abs(p[0] - kept[-1][0]) + abs(p[1] - kept[-1][1]) > 1e-6:
            kept.append(p)
    return kept


def hazard(name, tag, box, colors):
    x0, x1, y0, y1 = box
    w, h = x1 - x0, y1 - y0
    hw, hh = w / 2, h / 2
    return {"name": name, "tag": tag, "position": [round(x0 + hw, 3), round(y0 + hh, 3), 0],
            "components": [
                {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)], "isTrigger": True},
                {"type": "ShapeRenderer", "kind": "polygon", "fill": "water" if tag == "Agua" else "lava",
                 "points": [[-hw, hh], [hw, hh], [hw, -hh], [-hw, -hh]],
                 "color": colors[0], "colorBottom": colors[1], "sortingLayer": 3}]}


def prop(name, sprite, x, y, size):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": list(size), "pivot": [0.5, 0], "sortingLayer": 0}]}


def intro():
    """The intro of a challenge run: child 1 for real, child 2 for practice."""
    def text(name, title, line, color):
        # title and line are keys of the text catalogue (content/text/), so the intro follows the language.
        pop = {"type": "Animator", "updateMode": "realtime", "controller": {"states": [{"name": "Aviso", "clip": {
            "duration": 4.0, "loop": False, "tracks": [
                {"property": "localScale.xy", "curve": "smooth", "keys": [[0, 0.5], [0.19, 1.1], [0.3, 1]]},
                {"property": "canvasGroup.alpha", "keys": [[0, 0], [0.14, 1], [3.4, 1], [4.0, 0]]}]}}]}}
        return {"name": name, "active": False, "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 330], "sizeDelta": [640, 190]},
            {"type": "Image", "color": [1, 0.97, 0.91, 0.94], "cornerRadius": 40, "borderWidth": 6,
             "borderColor": "#2d3142", "raycastTarget": False},
            {"type": "CanvasGroup"}, pop],
            "children": [
                {"name": "Titulo", "components": [
                    {"type": "RectTransform", "anchoredPosition": [0, 40], "sizeDelta": [600, 70]},
                    {"type": "Text", "key": title, "font": "title", "fontSize": 54, "color": color, "wrap": False,
                     "outlineWidth": 4, "outlineColor": "#2d3142", "raycastTarget": False}]},
                {"name": "Texto", "components": [
                    {"type": "RectTransform", "anchoredPosition": [0, -38], "sizeDelta": [600, 80]},
                    {"type": "Text", "key": line, "font": "body-bold", "fontSize": 30, "color": "#2d3142",
                     "wrap": True, "raycastTarget": False}]}]}
    return {"name": "CanvasTextoInicioDesafio", "components": [
        {"type": "Canvas", "sortOrder": 6}, {"type": "CompruebaTextoInicioDesafioDiarioController"}],
        "children": [
            {"name": "Marco", "components": [{"type": "RectTransform", "stretch": True}]},
            text("IntroReal", "for_real_exclaim", "challenge_real_hint", "#eb5757"),
            text("IntroPractica", "practice", "challenge_practice_hint", "#27ae60")]}


def scene(hole, first, following):
    tee_x, tee_y = hole["tee"]
    cx, g = hole["cup"]
    right = hole["end"] + 1.2
    pts = outline(hole)
    top = max(p[1] for p in pts)
    level = {"GameControl": {"set": {"GameControl": {
        "index": hole["parte"], "parte": hole["parte"], "numeroPartes": hole["partes"], "world": 0,
        "primerLevel": first, "levelName": hole["name"], "SiguienteLevelName": following,
        "introEscena": cx - tee_x > 7.6, **({"_posHoyo": [round(cx - 3.5, 2), round(g + 3.4, 2), -10]}
                                            if cx - tee_x > 7.6 else {})}}},
        "Ball": {"position": [tee_x, tee_y + 0.18, 0], "set": {"Ball": {"desafioDiario": True}}},
        "Respawn": {"position": [tee_x, tee_y + 0.18, 0]},
        "Personaje": {"position": [tee_x, tee_y + 0.18, 0]},
        "Main Camera": {"position": [round(tee_x + 0.4 * (cx - tee_x), 2), round(tee_y + 3.4, 2), -10]},
        "Hoyo": {"position": [cx, g, 0]},
        "MapConfiner/BordeIzq": {"position": [-4, 0, 0]},
        "MapConfiner/BordeDer": {"position": [right, 0, 0]},
        "Limites/LimiteIzq": {"position": [-3, 0, 0]},
        "Limites/LimiteDer": {"position": [right - 1.0, 0, 0]},
        "CanvasHud/FilaBolas": {"set": {"CompruebaBolasController": {"_numeroTirosMax": hole["balls"]}}}}
    fill = [[-16, pts[0][1]]] + pts + [[right + 12, pts[-1][1]], [right + 12, BOTTOM], [-16, BOTTOM]]
    line = [[-16, pts[0][1]]] + pts + [[right + 12, pts[-1][1]]]
    suelo = {"name": "Suelo", "tag": "Ground", "components": [
        {"type": "ChainCollider2D", "points": [[-4, BOTTOM]] + pts + [[pts[-1][0], BOTTOM]],
         "friction": hole.get("friction", 0.6), "bounciness": 0.0},
        {"type": "ShapeRenderer", "kind": "polygon", "points": fill, "color": GROUND["color"],
         "colorBottom": GROUND["colorBottom"], "sortingLayer": 1},
        {"type": "ShapeRenderer", "kind": "line", "points": line, "outlineColor": GROUND["outline"],
         "outlineWidth": 0.22, "sortingLayer": 2}]}
    objects = [{"prefab": "Level", "overrides": level}, suelo]
    for i, (tag, box) in enumerate(hole.get("hazards", [])):
        colors = WATER if tag == "Agua" else LAVA
        objects.append(hazard(("Estanque" if tag == "Agua" else "Lava") + str(i + 1), tag, box, colors))
    for p in hole.get("props", []):
        objects.append(prop(*p))
    objects.append(intro())
    return {"objects": objects}


# A hole is built from left to right: the tee's flat, then features, then the green with
# the cup. Features: ("flat", length), ("bump", width, height), ("slope", length, rise),
# ("pit", width, depth, "Agua" | "Lava"), ("step", rise). A ditch behind the cup (gap from
# the cup's lip, width, depth) keeps a long shot from rolling back off the wall into the cup;
# a lip before it (width, height, gap to the cup) throws a fast roll over the cup.
def build(tee_y, features, green, balls, props=(), tee_flat=2.0, ditch=None, lip=None):
    x, y = 0.0, tee_y
    ground = [(x + tee_flat, y)]
    x += tee_flat
    hazards = []
    for f in features:
        kind = f[0]
        if kind == "flat":
            x += f[1]
        elif kind == "bump":
            w, h = f[1], f[2]
            ground += [(x + w * 0.3, y + h), (x + w * 0.7, y + h)]
            x += w
        elif kind == "slope":
            x += f[1]
            y += f[2]
        elif kind == "step":
            ground += [(x, y), (x + 0.15, y + f[1])]
            x += 0.15
            y += f[1]
        elif kind == "pit":
            w, depth, tag = f[1], f[2], f[3]
            ground += [(x, y), (x + 0.3, y - depth), (x + w - 0.3, y - depth), (x + w, y)]
            hazards.append((tag, (x + 0.3, x + w - 0.3, y - depth, y - 0.5)))
            x += w
        ground.append((round(x, 3), round(y, 3)))
    cup = round(x + green, 3)
    if lip:
        w, h, gap = lip
        x1 = cup - 0.3 - gap
        ground += [(round(x1 - w, 3), y), (round(x1 - w * 0.5, 3), round(y + h, 3)), (round(x1, 3), y)]
    after, end = [], cup + 1.8
    if ditch:
        gap, w, depth = ditch
        x0 = cup + 0.3 + gap
        after = [(x0, y), (x0 + 0.25, y - depth), (x0 + w - 0.25, y - depth), (x0 + w, y)]
        end = max(end, x0 + w + 0.4)
    return dict(tee=(0, tee_y), ground=ground, cup=(cup, round(y, 3)), end=round(end, 3),
                balls=balls, hazards=hazards, props=list(props), after=after)


# Difficulty rises from Novice (a short, open course with a ball to spare) through Amateur
# (a pond to carry, a step) and Expert (lava, raised greens, longer carries) to Pro (long
# carries onto short raised greens over lava, where a weak shot is lost).
SEQUENCES = {
    "Novice1": [
        build(0, [("flat", 2.0), ("bump", 2.0, 0.35), ("flat", 1.0)], 1.0, 2,
              [("Arbol", "tree", -2.4, 0, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3), lip=(0.8, 0.5, 0.1)),
        build(0, [("flat", 0.5), ("slope", 2.0, 0.8), ("flat", 2.0), ("slope", 0.7, -0.4)], 1.5, 2,
              [("Roca", "rock", -2.6, 0, (1.0, 0.7))], tee_flat=1.5, ditch=(0.6, 1.4, 0.3), lip=(1.0, 0.6, 0.2)),
        build(0.6, [("slope", 1.5, -0.6), ("flat", 2.5), ("slope", 1.0, 0.3)], 1.6, 2,
              [("Arbusto", "bush", 4.7, 0, (1.0, 0.5))], ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.3, 0.2)),
    ],
    "Novice2": [
        build(0, [("flat", 1.0), ("bump", 1.6, 0.5), ("flat", 1.5), ("bump", 1.6, 0.5)], 2.0, 2,
              [("Arbusto", "bush", -2.2, 0, (1.0, 0.5))], lip=(0.6, 0.35, 0.05)),
        build(0, [("flat", 1.5), ("step", 0.5), ("flat", 3.0)], 1.0, 2,
              [("Arbol", "tree", -2.5, 0, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3), lip=(1.0, 0.6, 0.2)),
        build(0.4, [("flat", 1.0), ("slope", 2.0, -0.8), ("flat", 1.5), ("bump", 1.2, 0.3)], 1.2, 2, ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
    ],
    "Novice3": [
        build(0, [("flat", 1.0), ("pit", 1.6, 1.2, "Agua"), ("flat", 2.5)], 2.6, 2,
              [("Roca", "rock", -2.6, 0, (1.0, 0.7))], ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.25, 0.2)),
        build(0, [("slope", 2.5, 0.6), ("flat", 2.0), ("slope", 1.0, -0.3)], 2.2, 2, ditch=(0.6, 1.4, 0.3), lip=(0.4, 0.15, 0.1)),
        build(0, [("flat", 1.0), ("bump", 2.4, 0.7), ("flat", 1.2)], 1.6, 2,
              [("Arbol", "tree", -2.4, 0, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
    ],
    "Amateur1": [
        build(0, [("flat", 0.5), ("pit", 2.6, 1.5, "Agua"), ("flat", 2.0)], 2.6, 2,
              [("Arbol", "tree", -2.4, 0, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.25, 0.2)),
        build(0, [("flat", 1.0), ("step", 0.8), ("flat", 1.5), ("step", 0.6), ("flat", 1.5)], 1.8, 2, lip=(0.7, 0.5, 0.2)),
        build(0.5, [("flat", 0.5), ("pit", 2.2, 1.6, "Agua"), ("slope", 1.5, 0.5)], 1.2, 2,
              [("Arbusto", "bush", -2.0, 0.5, (1.0, 0.5))], ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.3, 0.2)),
    ],
    "Amateur2": [
        build(0, [("bump", 2.0, 0.9), ("flat", 0.5), ("pit", 2.0, 1.4, "Agua"), ("flat", 1.0)], 2.2, 2, lip=(0.6, 0.35, 0.1)),
        build(0, [("slope", 3.0, 1.2), ("flat", 1.0), ("slope", 1.0, -0.4)], 1.0, 2,
              [("Roca", "rock", -2.6, 0, (1.0, 0.7))], ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
        build(0, [("flat", 0.5), ("pit", 3.0, 1.6, "Agua"), ("flat", 1.0)], 1.2, 2, ditch=(0.6, 1.4, 0.3), lip=(0.5, 0.25, 0.15)),
    ],
    "Amateur3": [
        build(0, [("flat", 0.5), ("pit", 2.4, 1.5, "Agua"), ("step", 0.7), ("flat", 1.0)], 1.8, 2, ditch=(0.6, 1.4, 0.3), lip=(0.8, 0.4, 0.2)),
        build(1.0, [("slope", 2.0, -1.0), ("pit", 2.0, 1.2, "Agua"), ("flat", 1.5)], 1.2, 2,
              [("Arbol", "tree", -2.4, 1.0, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
        build(0, [("bump", 1.5, 0.6), ("pit", 2.0, 1.4, "Agua"), ("bump", 1.5, 0.6)], 1.2, 2, ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
    ],
    "Expert1": [
        build(0, [("flat", 0.5), ("pit", 3.0, 1.8, "Lava"), ("step", 0.8), ("flat", 0.6)], 1.6, 2,
              [("Roca", "rock", -2.6, 0, (1.0, 0.7))], ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
        build(0, [("pit", 2.0, 1.6, "Lava"), ("flat", 1.0), ("pit", 2.0, 1.6, "Agua")], 1.4, 2, ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.35, 0.05)),
        build(0, [("slope", 2.0, 1.0), ("pit", 2.6, 1.8, "Lava"), ("flat", 0.5)], 1.7, 2, lip=(0.4, 0.15, 0.1)),
    ],
    "Expert2": [
        build(0, [("flat", 0.5), ("pit", 3.2, 1.8, "Lava"), ("step", 1.0)], 1.6, 2, ditch=(0.6, 1.4, 0.3), lip=(0.8, 0.4, 0.2)),
        build(1.2, [("flat", 0.5), ("pit", 2.5, 1.8, "Agua"), ("slope", 1.0, -0.8), ("pit", 1.8, 1.2, "Lava")], 1.4, 2,
              [("Arbol", "tree", -2.4, 1.2, (1.6, 2.4))], ditch=(0.6, 1.4, 0.3)),
        build(0, [("bump", 1.5, 1.0), ("pit", 2.8, 1.8, "Lava"), ("step", 0.6)], 1.3, 2, ditch=(0.6, 1.4, 0.3), lip=(0.5, 0.25, 0.15)),
    ],
    "Expert3": [
        build(0, [("pit", 3.4, 1.8, "Lava"), ("step", 1.2), ("flat", 0.3)], 1.1, 2, ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
        build(0, [("step", 0.8), ("pit", 2.4, 1.8, "Lava"), ("step", 0.6), ("flat", 0.5)], 1.5, 2, ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.35, 0.05)),
        build(0.8, [("pit", 2.6, 1.8, "Agua"), ("flat", 0.8), ("pit", 2.2, 1.8, "Lava")], 1.3, 2,
              [("Roca", "rock", -2.6, 0.8, (1.0, 0.7))], ditch=(0.4, 1.8, 0.5), lip=(1.0, 0.6, 0.2)),
    ],
    "Pro1": [
        build(0, [("pit", 3.6, 2.0, "Lava"), ("step", 1.2)], 1.3, 2, ditch=(0.6, 1.4, 0.3), lip=(0.6, 0.35, 0.05)),
        build(0, [("pit", 2.4, 1.8, "Agua"), ("flat", 0.6), ("pit", 2.4, 1.8, "Lava"), ("step", 0.6)], 1.5, 2, lip=(0.6, 0.25, 0.2)),
        build(0, [("step", 1.0), ("pit", 3.2, 2.0, "Lava"), ("step", 0.8)], 1.1, 2, lip=(0.7, 0.5, 0.2)),
    ],
    "Pro2": [
        build(0, [("flat", 0.5), ("pit", 3.8, 2.0, "Lava"), ("step", 1.4)], 1.0, 2, lip=(0.7, 0.5, 0.2)),
        build(1.0, [("pit", 3.0, 1.8, "Lava"), ("step", -0.6), ("pit", 2.0, 1.8, "Agua")], 1.3, 2, ditch=(0.4, 1.8, 0.5), lip=(0.8, 0.5, 0.1)),
        build(0, [("bump", 1.4, 1.2), ("pit", 3.0, 2.0, "Lava"), ("step", 1.0)], 1.2, 2, ditch=(0.6, 1.4, 0.3), lip=(0.7, 0.5, 0.2)),
    ],
    "Pro3": [
        build(0, [("pit", 4.0, 2.0, "Lava"), ("step", 1.5)], 1.2, 2, lip=(0.7, 0.5, 0.2)),
        build(0, [("step", 0.8), ("pit", 3.0, 2.0, "Lava"), ("step", 1.0), ("flat", 0.2)], 1.2, 2, lip=(0.6, 0.35, 0.1)),
        build(0.5, [("pit", 2.6, 2.0, "Agua"), ("step", 0.8), ("pit", 2.4, 2.0, "Lava"), ("step", 0.6)], 1.6, 2, lip=(0.4, 0.15, 0.1)),
    ],
}


def written():
    """Each challenge scene's path and the text this file writes for it."""
    for seq, holes in SEQUENCES.items():
        first = seq + ".1"
        for i, hole in enumerate(holes):
            hole = dict(hole)
            hole["name"] = f"{seq}.{i + 1}"
            hole["parte"] = i + 1
            hole["partes"] = len(holes)
            following = f"{seq}.{i + 2}" if i + 1 < len(holes) else "MenuPrincipal"
            yield SCENES / (hole["name"] + ".json"), json.dumps(scene(hole, first, following), indent=2) + "\n"


def main():
    # --check writes nothing: it fails, naming them, if the scenes differ from what this file
    # writes, so that a scene edited by hand or a generator that drifted is seen before a retune.
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in written():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.relative_to(ROOT))
        else:
            path.write_text(text)
            print(path.relative_to(ROOT))
    for path in stale:
        print(f"{path} differs from what tools/challenge_holes.py writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
