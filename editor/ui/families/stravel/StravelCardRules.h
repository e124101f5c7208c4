// What the Stravel matrix page and its dialogs share about cards and
// formats: a card taking a module (class, name, Id, Group and its port
// counts), a card emptied or made the covered slot of a pair, and the six
// formats of the format lists with their matrix type codes.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CNX_AltrivonMatrixCard;
class CStravelModule;

namespace stravelcards {
// Class, module name, Id (its parameters reset when the Id changes) and
// Group, with the physical counts given.
void TakeModule(CNX_AltrivonMatrixCard& card, int nClass, const CStravelModule& module, int nIns, int nOuts);
// The same with the plug-ins as the card's options.
void TakeModule(CNX_AltrivonMatrixCard& card, int nClass, const CStravelModule& module, int nIns, int nOuts,
                const std::vector<WORD>& plugins);
// No card (class 15): no module, ports or options.
void EmptyCard(CNX_AltrivonMatrixCard& card);
// The slot a dual-output neighbour covers: the class stays, no module.
void CoverCard(CNX_AltrivonMatrixCard& card, int nClass);
}  // namespace stravelcards

namespace stravelformats {
struct Entry {
  const char* name;
  int code;
};
// "HD-SDI" 9, "SD-SDI" 4, "Analog Video" 0, "AES" 2, "Analog Audio" 6,
// "Optical" 5.
extern const Entry kFormats[6];
// "AES" and "Analog Audio".
bool IsAudio(int nFormat);
}  // namespace stravelformats
