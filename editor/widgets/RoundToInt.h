// RoundToInt: the rounding of the drawing and layout code: adds 0.5 and
// truncates toward zero, so 2.5 gives 3 and -2.5 gives -2.
#pragma once

int RoundToInt(double dValue);
