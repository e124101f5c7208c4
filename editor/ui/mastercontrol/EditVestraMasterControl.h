// CEditVestraMasterControl: "Master Control Frame", the sheet of a
// master-control frame (a working copy). Fifteen page slots in tab order;
// every page copies what it edits out of the frame when the sheet is
// built, after the frame's panel link was refreshed from its buddy panel.
// Apply is hidden; after OK StoreConfiguration writes the pages back. A
// slot whose page does not exist stays empty and is skipped.
#pragma once

#include "platform/ui/PropertySheet.h"

class CNX_MasterControlFrame;
class CPropertyPage;
class CEditMCNetwork;
class CEditMCPrmryInput;
class CEditMCGpo;
class CEditMcGpi;
class CEditMCPreroll;
class CEditMCAudioOver;
class CEditMCKeyer;
class CEditMCAudioIO;
class CEditMcBreakaway;
class CEditMCMisc;
class CEditMCEmbed;
class CEditMCTime;
class CEditMCTrans;
class CEditMCGenlock;
class CEditMCSqueeze;

class CEditVestraMasterControl : public CPropertySheet {
  DECLARE_DYNAMIC(CEditVestraMasterControl)
 public:
  enum Slot {
    kPrimaryInputSlot = 0,
    kNetworkSlot = 1,
    kKeyerSlot = 2,
    kAudioOverSlot = 3,
    kAudioIOSlot = 4,
    kTransitionSlot = 5,
    kBreakawaySlot = 6,
    kPrerollSlot = 7,
    kGpiSlot = 8,
    kGpoSlot = 9,
    kGenlockSlot = 10,
    kMiscSlot = 11,
    kEmbeddedSlot = 12,
    kTimeSlot = 13,
    kEffectsSlot = 14,
    kSlotCount = 16,
  };

  CEditVestraMasterControl(CNX_MasterControlFrame* pFrame, CWnd* pParent);
  ~CEditVestraMasterControl() override;

  CNX_MasterControlFrame* GetFrame() const { return m_pFrame; }
  // Slots in use once built (15).
  int GetSlotCount() const { return m_nPageCount; }
  // The page of a slot, or none.
  CPropertyPage* GetSlot(int nSlot) const;
  CEditMCPrmryInput* GetPrimaryInputPage() const;
  CEditMCNetwork* GetNetworkPage() const;
  CEditMCGpo* GetGpoPage() const;
  CEditMcGpi* GetGpiPage() const;
  CEditMCPreroll* GetPrerollPage() const;
  CEditMCAudioOver* GetAudioOverPage() const;
  CEditMCKeyer* GetKeyerPage() const;
  CEditMCAudioIO* GetAudioIOPage() const;
  CEditMcBreakaway* GetBreakawayPage() const;
  CEditMCMisc* GetMiscPage() const;
  CEditMCEmbed* GetEmbeddedPage() const;
  CEditMCTime* GetTimePage() const;
  CEditMCTrans* GetTransitionPage() const;
  CEditMCGenlock* GetGenlockPage() const;
  CEditMCSqueeze* GetSqueezePage() const;

  // Writes every page's working copy into the frame, network first and the
  // panel link last.
  void StoreConfiguration();

  BOOL OnInitDialog() override;

 private:
  CNX_MasterControlFrame* m_pFrame;
  int m_nPageCount = 0;
  CPropertyPage* m_pages[kSlotCount] = {};
};
