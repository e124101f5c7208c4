// What the Stravel targets share: the shipped module definitions, read once
// per run rather than once per input.
#pragma once

#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"

namespace fuzz {

inline void CopyOptionCards(const CStravelModuleHelper& from, CStravelModuleHelper& to) {
  for (int i = 0; i < from.GetOptionCardCount(); ++i) {
    CString name;
    int value = 0;
    if (from.GetOptionCard(i, name, value)) to.AddOptionCard(name, value);
  }
}

// Gives the reader the definitions "TEStravelHelper.xml" holds, as
// LoadHelperDefinitions would.
inline void UseShippedStravelDefinitions(CStravelXML& xml) {
  // A copy of a helper takes its five lists, not its option cards: those
  // are copied one by one.
  static const CStravelModuleHelper* const shipped = [] {
    CStravelRouter frame;
    CStravelXML loader(&frame);
    loader.LoadHelperDefinitions();
    auto* copy = new CStravelModuleHelper(loader.GetModuleHelper());
    copy->RemoveAllOptionCards();
    CopyOptionCards(loader.GetModuleHelper(), *copy);
    return copy;
  }();
  CStravelModuleHelper& helper = xml.GetModuleHelper();
  helper = *shipped;
  helper.RemoveAllOptionCards();
  CopyOptionCards(*shipped, helper);
}

}  // namespace fuzz
