// CMultDest: chooses salvos and destinations for the soft panel's multiple
// lock and protect commands. Row numbers are kept as item data, so a row
// left out (an empty name) does not shift the numbers of the others.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CMultDest : public CDialog {
  DECLARE_DYNAMIC(CMultDest)

 public:
  static constexpr UINT IDD = 127;
  enum : int {
    IDC_ALL_DESTINATIONS = 107,
    IDC_SALVO_DESTINATIONS = 108,
    IDC_CHECK = 119,
    IDC_SALVO_LIST = 167,
    IDC_DEST_LIST = 169,
    IDC_SALVOS_LABEL = 170,
    IDC_DESTS_LABEL = 171,
  };

  explicit CMultDest(CWnd* pParent = nullptr);

  // Appends one salvo entry and the destination entries.
  void AddEntries(const char* salvoEntry, const std::vector<CString>& destinationEntries);
  void SetTitle(const char* title) { m_title = title; }
  void SetCheckCaption(const char* caption) { m_checkCaption = caption; }
  void SetChecked(int checked) { m_checked = checked; }
  int GetChecked() const { return m_checked; }
  void SetLockMode(int lockMode) { m_lockMode = lockMode; }
  int GetChosenSalvos(std::vector<unsigned>& out) const;
  int GetChosenDestinations(std::vector<unsigned>& out) const;
  // The help topic of F1 in the dialog's present state.
  UINT HelpTopic() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  std::vector<CString> m_salvoEntries;
  std::vector<CString> m_destinationEntries;
  std::vector<unsigned> m_chosenSalvos;
  std::vector<unsigned> m_chosenDestinations;
  CString m_title;
  CString m_checkCaption;
  int m_checked = 0;
  int m_lockMode = 1;
};
