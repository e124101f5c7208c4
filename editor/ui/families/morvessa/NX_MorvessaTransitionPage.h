// CNX_MorvessaTransitionPage: what the three pages of the audio processing
// sheet share. Each shows, for one program output of a clean-quiet-switch
// matrix ("PGM 1", "PGM 2") and one audio group of four channels, whether
// the group is present in the output and the group's channel values; it
// reads them on "Refresh" (and half a second after it is first shown) and
// writes them on "Set", or when the user leaves a changed output and says
// so. Group presence and the pair effects live in the transition page's
// effects table; a page that changes a group's presence tells the others.
// The pages differ only in their channel controls and what they read and
// write.
#pragma once

#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"
#include "platform/ui/DialogTemplate.h"

class CNX_MorvessaParametricTransition;

class CNX_MorvessaTransitionPage : public CNX_MorvessaLivePage {
  DECLARE_DYNAMIC(CNX_MorvessaTransitionPage)
 public:
  enum : int {
    IDC_GROUP_1 = 881,
    IDC_GROUP_4 = 884,
    IDC_PRESENT = 928,
    IDC_SET = 880,
    IDC_REFRESH = 879,
    IDC_STATUS = 895,
  };
  // The pages' codes, as the sheet's presence notice gives them.
  enum Kind { kGain = 1, kEffects = 2, kSource = 3 };

  CNX_MorvessaTransitionPage(const DialogTemplate& tmpl, Kind kind, int nMatrix, CNX_MorvessaRouter* pFrame,
                             CNX_MorvessaInterface* pChannel, CNX_MorvessaParametricTransition* pTransition);

  Kind GetKind() const { return m_kind; }
  int GetOutput() const { return m_nOutput; }
  int GetGroup() const { return m_nGroup; }
  BOOL IsModified() const { return m_bModified; }

  void EnableControls(BOOL bEnable) override;
  UINT HelpContext() const override { return 889; }
  BOOL OnInitDialog() override;
  void OnOK() override;

  void Refresh();
  // Writes the output's values to the frame.
  void WriteOutput(int nOutput);
  // Shows the current group again: present or absent, and its values.
  void ShowGroup();
  // "PGM 1" for output 0, "PGM 2" for any other.
  static int PgmNumber(int nOutput) { return nOutput == 0 ? 1 : 2; }

  // The page's dialog: the controls every page has around the page's own
  // channel controls.
  static DialogTemplate MakeTemplate(UINT nID, const char* caption, std::vector<DialogItem> channels);

 protected:
  // ---- what each page says
  virtual const int* ChannelIDs(int& nCount) const = 0;
  virtual void FillChannels() = 0;
  // The group's values shown (present), or dropped and cleared (absent).
  virtual void ShowValues() = 0;
  virtual void ClearValues() = 0;
  // The page's own part of a click on "Audio Group Present In Output".
  virtual void OnPresence(BOOL bPresent) = 0;
  // The reads and writes with their status texts.
  virtual void ReadValues() = 0;
  virtual void WriteValues(int nOutput) = 0;
  // Choosing another output re-reads the values (Gain, Source) or shows
  // the table's (Effects).
  virtual BOOL RereadsOnOutput() const { return TRUE; }
  virtual LPCTSTR QuestionFormat() const = 0;
  virtual LPCTSTR QuestionTitle() const = 0;
  virtual UINT TimerID() const = 0;

  void OnSecondActivation() override;
  void OnTimer(UINT_PTR nIDEvent) override;

  void EnableChannels(BOOL bEnable);
  void SetStatus(LPCTSTR lpszText) { SetText(IDC_STATUS, lpszText); }
  // A status text with the PGM number of the output.
  void SetStatus(LPCTSTR lpszFormat, int nOutput);
  void SetModified() { m_bModified = TRUE; }
  // The pair-0 value of the current group becomes 1 (present) or 0.
  void SetPairZero(BOOL bPresent);
  void TellSheet();

  Kind m_kind;
  CNX_MorvessaParametricTransition* m_pTransition;
  int m_nOutput = -1;
  int m_nGroup = 0;
  BOOL m_bModified = FALSE;

 private:
  void OnOutputChosen();
  void OnGroupChosen(UINT nID);
  void OnPresenceClicked();
};
