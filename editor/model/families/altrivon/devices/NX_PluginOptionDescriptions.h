// CNX_PluginOptionDescriptions: what a card asks of a family's module
// definitions about its plug-in options, which the card keeps as submodule
// product ids: the description of the submodule behind an id ("DX", "MX").
// The Stravel definitions answer it; the card holds no definitions itself.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_PluginOptionDescriptions {
 public:
  virtual ~CNX_PluginOptionDescriptions() = default;
  // FALSE when no submodule has that product id.
  virtual BOOL GetSubmoduleDescription(int nProductId, CString& strDescription) const = 0;
};
