/*
 * Writes a module's identity and port counts to a matrix card, or blanks them, and holds the table
 * of formats. The plug-in form of TakeModule and EmptyCard each call a simpler function first and
 * then set or clear the options themselves.
 */
#include "editor/ui/families/stravel/StravelCardRules.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "platform/core/Collections.h"

namespace stravelcards {

void TakeModule(CNX_AltrivonMatrixCard& card, int nClass, const CStravelModule& module, int nIns, int nOuts) {
  card.SetCardClass(nClass);
  card.SetCardClassDescr(module.GetName());
  card.SetCardClassIDSyncParameters(module.GetId());
  card.SetCardGroupID(module.GetGroup());
  card.SetNumPhysIns(nIns);
  card.SetNumPhysOuts(nOuts);
}

void TakeModule(CNX_AltrivonMatrixCard& card, int nClass, const CStravelModule& module, int nIns, int nOuts,
                const std::vector<WORD>& plugins) {
  TakeModule(card, nClass, module, nIns, nOuts);
  CWordArray options;
  for (WORD id : plugins) options.Add(id);
  card.SetPluginOptions(options);
}

// Makes no call for the plug-in options; a caller that wants them gone uses EmptyCard.
void CoverCard(CNX_AltrivonMatrixCard& card, int nClass) {
  card.SetCardClass(nClass);
  card.SetCardClassDescr("");
  card.SetCardClassIDSyncParameters(0);
  card.SetCardGroupID(0);
  card.SetNumPhysIns(0);
  card.SetNumPhysOuts(0);
}

void EmptyCard(CNX_AltrivonMatrixCard& card) {
  CoverCard(card, kStravelClassNoCard);
  card.ClearPluginOptions();
}

}  // namespace stravelcards

namespace stravelformats {

// The header's extern declaration gives this const array external linkage, so the header must stay
// included here. Position and code differ: row 0 has code 9.
const Entry kFormats[6] = {{"HD-SDI", 9}, {"SD-SDI", 4}, {"Analog Video", 0},
                           {"AES", 2},    {"Analog Audio", 6}, {"Optical", 5}};

bool IsAudio(int nFormat) { return nFormat == 2 || nFormat == 6; }

}  // namespace stravelformats
