"""The language texts (UTF-16LE with a byte-order mark, CR LF between lines and none after the
last), the configuration file and the goals. Each text is checked against the place where the
game shows it, with the game's own word wrap and the generated fonts."""
from . import fonts
from .fonts import LINE_STEP

LABELS = {
    "label_cash": "Cash:",
    "label_get": "Get",
    "label_goal": "Goal:",
    "label_level": "Level",
    "label_time": "Time:",
    "label_tip": "Tip:",
    "label_total": "Total:",
}

PROMPTS = {
    "prompt_loadGame": "Load your saved game and go on where you left off?",
    "prompt_quit": "Do you really want to quit the game?",
    "prompt_returnToMainMenu": "Back to the main menu? This level's progress will be lost.",
}

TOOLTIPS = {
    "tooltip_animal": "Click to place it",
    "tooltip_carryingAnimal": "Drop it in its pen",
    "tooltip_cleaver": "Click to sell for meat",
    "tooltip_draggingBone": "Your dog follows it",
    "tooltip_fence": "Right-click turns it",
    "tooltip_grass": "Click mud to cover it",
    "tooltip_rope": "Rope a wanted animal",
    "tooltip_shears": "Click a woolly sheep",
    "tooltip_slop": "Click to set it down",
}

TUTORIAL = {
    "tutorial_query": "Would you like to play the tutorial? It shows you step by step how to run your farm.",
    "tutorial_welcome": "Welcome to your farm! Let's see how it works.",
    "tutorial_gameDesc": "Every level has a cash goal. Buy sheep and pigs, look after them, "
                         "and sell their wool and meat to reach the goal before the clock runs out.",
    "tutorial_afterTime": "When the time is up, the goal is paid out of your cash and the next level "
                          "begins. If you are short of the goal, the game is over.",
    "tutorial_purchaseMenu": "Buy animals and supplies from this bar.",
    "tutorial_toolbar": "Sell wool and meat with the tools over here.",
    "tutorial_pickSheep": "Click the sheep button to buy a sheep for $50.",
    "tutorial_buySheep": "Now click on the pasture to put your new sheep there.",
    "tutorial_pickGrass": "Sheep won't graze in mud. Click the grass button.",
    "tutorial_buyGrass": "Click a mud puddle to cover it with grass.",
    "tutorial_pickShears": "Sheep grow wool while they graze. Click the shears.",
    "tutorial_shearing": "Click a woolly sheep to shear it.",
    "tutorial_pumping": "The gauge must fill up again before the next shearing. "
                        "Click the pump beside it to fill it faster.",
    "tutorial_shearingAgain": "The shears are ready. Shear another sheep!",
    "tutorial_pickPig": "A pig is worth more the fatter it gets. Click the pig button.",
    "tutorial_buyPig": "Click on the pasture to put your pig there.",
    "tutorial_pickSlop": "Hungry pigs turn green. Click the slop button to buy food.",
    "tutorial_buySlop": "Click on the pasture to set the trough down. Hungry pigs come running "
                        "to eat and get fatter.",
    "tutorial_pickCleaver": "Now click the cleaver.",
    "tutorial_useCleaver": "Click a pig to sell it for its weight in meat.",
    "tutorial_roundUp": "Round-up time! The corral asks for animals by name: deliver them for extra cash.",
    "tutorial_pickRope": "Click the rope.",
    "tutorial_ropeSheep": "Click the animal that the corral asks for.",
    "tutorial_dropSheep": "Now click on its pen in the corral.",
    "tutorial_congrats": "Well done! You know all you need. Good luck with your farm!",
}

# state heights of the bubble, and whether a button row sits at its bottom
BUBBLES = {
    "tutorial_query": (134, True), "tutorial_welcome": (88, True), "tutorial_gameDesc": (180, True),
    "tutorial_afterTime": (180, True), "tutorial_purchaseMenu": (88, True), "tutorial_toolbar": (88, True),
    "tutorial_pickSheep": (88, False), "tutorial_buySheep": (88, False), "tutorial_pickGrass": (65, False),
    "tutorial_buyGrass": (65, False), "tutorial_pickShears": (88, False), "tutorial_shearing": (65, False),
    "tutorial_pumping": (134, False), "tutorial_shearingAgain": (65, False), "tutorial_pickPig": (88, False),
    "tutorial_buyPig": (88, False), "tutorial_pickSlop": (88, False), "tutorial_buySlop": (111, False),
    "tutorial_pickCleaver": (65, False), "tutorial_useCleaver": (65, False), "tutorial_roundUp": (111, True),
    "tutorial_pickRope": (45, False), "tutorial_ropeSheep": (65, False), "tutorial_dropSheep": (65, False),
    "tutorial_congrats": (111, True), "prompt_quit": (88, True), "prompt_returnToMainMenu": (111, True),
    "prompt_loadGame": (88, True),
}

TIPS = [
    "Shear a sheep when its wool is thick: the more wool, the more money.",
    "Sheep only grow wool while they graze, and they won't graze in mud. Cover mud with grass.",
    "Click the pump beside a gauge to charge the cleaver or the shears faster.",
    "Hungry pigs turn green. Fill the trough with slop and they eat and get fatter.",
    "A fat pig sells for much more than a thin one: let your pigs eat before you sell them.",
    "When the corral opens, deliver the animals it asks for. Each one pays more than the last.",
    "Keep your sheep close together. Wolves only go for a sheep that strays from the flock.",
    "Wolves are afraid of dogs. Keep your dog near the flock and the wolves stay away.",
    "Click the bone, move it and click again: your dog follows it. Sheep run away from the dog: herd them with it.",
    "Fences keep sheep in, but pigs push them over in time. Metal fences last much longer.",
    "When a gauge fills with an x2 mark beside it, the next sale with that tool pays double.",
    "Pigs leave mud wherever they walk. Cover it with grass to keep your sheep grazing.",
    "A sheep costs $50, and the cleaver pays $50 for it: its wool is your profit.",
    "Upgrades from the general store last one level. Buy what helps you most.",
    "Black sheep grow wool twice as fast, and they are not afraid of the dog.",
    "Press Esc to pause the game.",
]

NAMES = {
    "sheep": ["Dolly", "Woolly", "Fluffy", "Cotton", "Daisy", "Bella", "Molly", "Lamby", "Snowy", "Curly",
              "Fleecy", "Bo Peep", "Misty", "Pearl", "Clover", "Hazel", "Maisy", "Lulu", "Nell", "Poppy",
              "Rosie", "Sally", "Tess", "Violet", "Wendy", "Babs", "Bonnie", "Cloud", "Dotty", "Fern",
              "Ginny", "Holly", "Ivy", "Jess", "Kiki", "Lottie", "Mabel", "Nutmeg", "Olive", "Pip",
              "Queenie", "Ruby", "Sugar", "Tilly", "Baabara", "Lana", "Marsha", "Wooly Jo"],
    "pig": ["Hamlet", "Bacon", "Chops", "Truffle", "Oinky", "Piggles", "Snout", "Sausage", "Pudding", "Rosy",
            "Gus", "Hamish", "Bertha", "Trotter", "Nibbles", "Mudley", "Snuffles", "Barney", "Hector", "Penny",
            "Petunia", "Pinky", "Oscar", "Dumpy", "Muffin", "Biscuit", "Tubby", "Chubs", "Lardy", "Slops",
            "Bubbles", "Peanut", "Waddles", "Gertie", "Henry", "Wally", "Bonbon", "Squeak", "Bramble",
            "Button", "Cupcake", "Nugget", "Ziggy", "Porkchop", "Hambone"],
    "dog": ["Rex", "Shep", "Max", "Buddy", "Rover", "Bess", "Fly", "Moss", "Bobby", "Jack", "Lady", "Patch",
            "Rusty", "Skip", "Sparky", "Toby", "Bruno", "Chester", "Duke", "Ginger", "Goldie", "Jasper",
            "Lucky", "Milo", "Ranger", "Scout", "Sam", "Spot", "Digger", "Fetch", "Flash", "Hunter", "Meg",
            "Nipper", "Pepper", "Rocky", "Sandy", "Smudge", "Barkley", "Sergeant Woof", "Captain Fluff",
            "Old Ben"],
    "wolf": ["Fang", "Greypelt", "Howler", "Shadow", "Grimm", "Lupus", "Ragnar", "Sharptooth", "Nightpaw",
             "Growler", "Snarl", "Thorn", "Vex", "Wolfgang", "Ash", "Bane", "Claw", "Dusk", "Ember", "Frost",
             "Ghost", "Gnash", "Jaws", "Knave", "Lobo", "Mangy", "Midnight", "Moonhowl", "Prowler", "Raven",
             "Rogue", "Scar", "Slink", "Smoky", "Storm", "Talon", "Timber", "Ulric", "Whisper", "Yowl",
             "Big Bad Bert", "Mister Teeth"],
}

GOALS = [500 + 150 * i for i in range(30)]


def utf16_file(lines):
    """UTF-16LE with byte-order mark, CR LF between lines and none after the last."""
    text = "\r\n".join(lines)
    return b"\xff\xfe" + text.encode("utf-16-le")


def check_text(s, limit):
    assert "\r" not in s and "\n" not in s and "\x00" not in s, s
    units = len(s.encode("utf-16-le")) // 2
    assert units <= limit, (s, units, limit)
    for ch in s:
        assert fonts.get("bodytext").index.get(ch) is not None, "character outside the fonts: %r" % ch


def lines_allowed(height, buttons):
    # text starts 5 px below the bubble's top; the buttons take the bottom 30 px
    bottom = height - (31 if buttons else 7)
    ink_bottom = fonts.get("bodytext").baseline + 4
    return int((bottom - 5 - ink_bottom) // LINE_STEP) + 1


def validate():
    body = fonts.get("bodytext")
    heading = fonts.get("heading")
    strings = {}
    strings.update(LABELS)
    strings.update(PROMPTS)
    strings.update(TOOLTIPS)
    strings.update(TUTORIAL)
    assert len(strings) == 44, len(strings)
    for key, text in strings.items():
        check_text(text, 199 if key.startswith("tooltip") else 300)
    for key, text in LABELS.items():
        assert len(text) <= 8, key
    # the score card puts "Level " and a number in 100 px, the other captions and values in 140
    assert heading.width(LABELS["label_level"] + " 27") <= 100
    for key, value in (("label_cash", "$9999"), ("label_goal", "-$9999"), ("label_total", "$9999")):
        assert heading.width(LABELS[key]) + 4 + heading.width(value) <= 140, key
    assert body.width(LABELS["label_tip"]) < 40
    for key, text in TOOLTIPS.items():  # one line under the cash, centred, wrap 282
        assert len(heading.layout(text, 282)) == 1, key
    for key, (height, buttons) in BUBBLES.items():
        n = len(body.layout(strings[key], 234))
        assert n <= lines_allowed(height, buttons), (key, n, lines_allowed(height, buttons))
    assert len(TIPS) >= 12
    for tip in TIPS:
        check_text(tip, 199)
        assert len(body.layout(tip, 240)) <= 4, tip     # score card: 4 lines above Continue
        assert len(body.layout(tip, 360)) <= 4, tip     # tips dialog: above the checkbox
    for kind, names in NAMES.items():
        assert len(names) >= 40, kind
        assert len(set(names)) == len(names), kind
        for name in names:
            check_text(name, 19)
            assert len(LABELS["label_get"]) + 1 + len(name) <= 23
            if kind in ("sheep", "pig"):  # the corral's one-line bubble
                assert body.width("%s %s!" % (LABELS["label_get"], name)) <= 112, name
    return strings


def generate(out):
    strings = validate()
    lines = ["%s,%s" % (k, v) for k, v in strings.items()]
    with open(out.path("data/en/strings.txt"), "wb") as fh:
        fh.write(utf16_file(lines))
    with open(out.path("data/en/tips.txt"), "wb") as fh:
        fh.write(utf16_file(TIPS))
    for kind, names in NAMES.items():
        with open(out.path("names/en/%s.txt" % kind), "wb") as fh:
            fh.write(utf16_file(names))
    with open(out.path("data/config.xml"), "wb") as fh:
        fh.write(b'<config showTips="true" logging="false" mode="none" language="en" />\n')
    with open(out.path("data/goals.txt"), "wb") as fh:
        fh.write(b"".join(b"%d\r\n" % g for g in GOALS))
