// The messages of a panel channel that could not be opened, by its code.
#include <gtest/gtest.h>

#include "editor/app/mainwnd/NX_CommonMainWnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Runs ShowPanelChannelError for five codes under a ModalScript that expects the given text and
// answers OK. Codes -3 and -1 have texts of their own, while -7 and 0 share the internal-error
// text.
TEST(PanelChannelErrorTest, EachCodeItsMessage) {
  uitest::InitUi();
  struct Row {
    int code;
    const char* text;  // null: no message
  } rows[] = {
      {-3,
       "Sorry, can't communicate with panels while other Vantrel applications are running in Demo-Mode. Please, "
       "close these other applications and try again."},
      {-2, nullptr},
      {-1,
       "Sorry, can't communicate with panels at a remote system. If you have a need to do so, please call the "
       "factory for assistance."},
      {-7, "An internal error has occurred. Please, call the Norvex factory for assistance."},
      {0, "An internal error has occurred. Please, call the Norvex factory for assistance."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    uitest::ModalScript script;
    // For -2 the text is null, so nothing is scripted and the call is expected to open no box.
    if (r.text) script.MessageBox("", r.text, IDOK);
    CNX_CommonMainWnd::ShowPanelChannelError(r.code);
    uitest::Drain();
  }
}

}  // namespace
