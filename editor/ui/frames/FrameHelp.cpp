/*
 * Opens the HTML help at a context number, and reports success even without an application object.
 */
#include "editor/ui/frames/FrameHelp.h"

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"

LRESULT ShowFrameHelp(int nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(static_cast<DWORD_PTR>(nTopic), HH_HELP_CONTEXT);
  return TRUE;
}
