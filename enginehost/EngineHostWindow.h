// CEngineHostWindow: the hidden engine window of the host. It hands every
// message to the engine library and ends the loop once the engine has
// decided to shut down.
#pragma once

#include "platform/win/WindowBase.h"

class CEngineHostWindow : public CWindowBase {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
