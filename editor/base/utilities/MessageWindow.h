// CMessageWindow: the small progress window that tells the user what the
// engine is doing while a program attaches to it, and turns the engine's
// fatal start-up codes into error boxes. It has no input of its own: it
// shows and hides itself by the codes it is given.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CDC;

class CMessageWindow : public CWnd {
  DECLARE_DYNAMIC(CMessageWindow)

 public:
  // The window's own start state ("Initializing Router DLL.").
  static constexpr int kInitialState = 5000;

  CMessageWindow();
  ~CMessageWindow() override;

  // Makes the hidden popup ("Message Window", 400 x 100, dialog frame).
  BOOL CreatePopup(CWnd* pOwner);

  // Keeps the code and its parameter and draws the state at once, without
  // waiting for a paint (the caller may be busy inside an engine call).
  // Error codes show their box before returning. Returns 1.
  int ShowStatus(int code, int parameter);

  int GetStatusCode() const { return m_status; }
  int GetParameter() const { return m_parameter; }
  // The text a code shows (IP addresses from the engine), or an empty text
  // for the codes that hide the window and those it does not know.
  static CString StatusText(int code, int parameter);
  // The error box text of codes 2 to 8; null for the others.
  static const char* ErrorText(int code);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnClose() override;

 private:
  int DrawState(CDC& dc);

  int m_status = kInitialState;
  int m_parameter = -1;
  // The wait cursor this window turned on (and must turn off once).
  bool m_waiting = false;
};
