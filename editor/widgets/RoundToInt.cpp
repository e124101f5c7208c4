/*
 * Rounds through a cast, so dValue + 0.5 must fit an int.
 */
#include "editor/widgets/RoundToInt.h"

int RoundToInt(double dValue) { return static_cast<int>(dValue + 0.5); }
