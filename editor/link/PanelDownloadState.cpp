/*
 * Turns a panel state number into its display text by array lookup, with any number outside the
 * table falling back to the first row.
 */
#include "editor/link/PanelDownloadState.h"

namespace {

struct StateTexts {
  const char* longText;
  const char* shortText;
};

// A row's position is its enum value (row 3 is kPanelNoResponse), so the rows must keep the order
// of PanelDownloadState.
const StateTexts kTexts[] = {
    {"Unknown", "Unknown"},
    {"Panel Style Mismatch", "Defn Error!"},
    {"Multiple Styles with Same ID", "Defn Error!"},
    {"Panel Did Not Respond", "Not Found!"},
    {"OK", "OK"},
    {"New", "New"},
    {"Needs Download", "Needs Download"},
    {"Panel Type Mismatch", "Panel Type Mismatch"},
    {"Panel Has Errors", "Panel Error"},
    {"Panel Brand Mismatch", "Panel Brand Mismatch"},
    {"No 16 Level Support", "No 16 Level Support"},
};

}  // namespace

const char* GetPanelStateName(int nState, int bLong) {
  const int count = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);
  if (nState < 0 || nState >= count) nState = kPanelStateUnknown;
  return bLong ? kTexts[nState].longText : kTexts[nState].shortText;
}
