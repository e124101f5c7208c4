// CConnectRouter: asks the operator to connect a modem router before the
// panel registers for status, and registers it when the operator agrees.
// The caller reads afterwards whether a connection was made.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CConnectRouter : public CDialog {
  DECLARE_DYNAMIC(CConnectRouter)

 public:
  static constexpr UINT IDD = 151;
  enum : int { IDC_CONNECT_TEXT = 1180 };

  explicit CConnectRouter(CWnd* pParent = nullptr);

  void SetPanel(CWnd* panel, int ownerId, const char* ownerName);
  BOOL IsConnected() const { return m_connected; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CWnd* m_panel = nullptr;
  int m_ownerId = 0;
  CString m_ownerName;
  BOOL m_connected = FALSE;
};
