/*
 * Parses numbers with strtod_l and one shared "C" locale handle, leaving the process locale
 * untouched.
 */
#include "platform/core/CNumbers.h"

#include <cstdlib>

locale_t CNumericLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

bool ParseCDouble(const char* text, double* out, const char** end) {
  // Set before parsing, so a failed call leaves *end at text.
  if (end) *end = text;
  if (!text) return false;
  char* stop = nullptr;
  const double v = strtod_l(text, &stop, CNumericLocale());
  if (stop == text) return false;
  if (out) *out = v;
  if (end) *end = stop;
  return true;
}

double CAtof(const char* text) {
  double v = 0;
  return ParseCDouble(text, &v) ? v : 0.0;
}
