// CEditCpAddFrame: "Add Frame", a frame for a panel's frame table: its
// host name (at most 8 characters) and IP address; OK closes only with an
// address other than 0.0.0.0 and a name.
#pragma once

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/ui/Dialog.h"

class CEditCpAddFrame : public CDialog {
  DECLARE_DYNAMIC(CEditCpAddFrame)
 public:
  static constexpr UINT IDD = 323;
  static constexpr int IDC_HOST = 692;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int kHelpTopic = 593;

  explicit CEditCpAddFrame(CWnd* pParent = nullptr);
  // The frame entered (state 0).
  const McAssignedFrame& GetEntry() const { return m_entry; }

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  McAssignedFrame m_entry{};
};
