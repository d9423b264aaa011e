"""The designs of the shipped levels, in order: main levels 1-60 in six sections of ten,
then the six famous buildings. Each is a compact description for level_writer.level; the
load's mass is left to tune_levels.py, which measures it."""
from designs_alien import ALIEN
from designs_famous import FAMOUS  # noqa: F401
from designs_gravity import GRAVITY
from designs_greenland import GREENLAND
from designs_iq import IQ
from designs_newton import NEWTON
from designs_tricky import TRICKY

# One section of ten levels per list; a new section is a new module appended here.
MAIN = GREENLAND + GRAVITY + NEWTON + TRICKY + ALIEN + IQ
