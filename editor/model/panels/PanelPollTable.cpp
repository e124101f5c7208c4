/*
 * Turns the replies of a poll into one state per panel address. A reset marks expected addresses
 * as not responding, the first reply from an address sets its state and is kept, and later replies
 * are compared with that kept reply and can only move the state on to a conflict or a needed
 * download. The counts are then read from the finished table. The expected set is read again at
 * each first reply, so it must stay alive while the table is in use.
 */
#include "editor/model/panels/PanelPollTable.h"

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/PanelModelInfo.h"

namespace {
bool InTable(int nAddress) { return nAddress >= 0 && nAddress < CPanelPollTable::kAddressCount; }
}  // namespace

CPanelPollTable::CPanelPollTable() {
  for (int i = 0; i < kAddressCount; ++i) ResetEntry(i, false);
}

void CPanelPollTable::Init(CNXTag* pExpected, PanelFinder finder) {
  m_pExpected = pExpected;
  m_finder = std::move(finder);
  Reset();
}

void CPanelPollTable::Reset() {
  for (int i = 0; i < kAddressCount; ++i) ResetEntry(i, m_pExpected != nullptr && m_pExpected->TestBit(i));
}

void CPanelPollTable::ResetEntry(int nAddress, bool bExpected) {
  if (!InTable(nAddress)) return;
  Entry& e = m_entries[nAddress];
  e = Entry{};
  e.nState = bExpected ? kPanelNoResponse : kPanelStateUnknown;
  e.reply = PanelAnswer{};
  // Code 24 stands for no model in the hardware table and 40 is the unknown model, so an
  // unanswered entry cannot pass for a real panel; zero would be a valid hardware code.
  e.reply.mode = 0;
  e.reply.modelCode = kResetHardwareCode;
  e.reply.panelNumber = kResetModel;
}

void CPanelPollTable::SetState(int nAddress, int nState) {
  if (InTable(nAddress)) m_entries[nAddress].nState = nState;
}

const CPanelPollTable::Entry& CPanelPollTable::GetEntry(int nAddress) const {
  return m_entries[InTable(nAddress) ? nAddress : 0];
}

int CPanelPollTable::GetEntryValue(int nAddress) const {
  return InTable(nAddress) ? m_entries[nAddress].nReplies : 0;
}

// The finder is tested first because calling an empty std::function throws.
CControlPanel* CPanelPollTable::FindPanel(int nAddress) const { return m_finder ? m_finder(nAddress) : nullptr; }

bool CPanelPollTable::Accepts(int nModel, int nHardwareCode) { return CPanelModelInfo().IsKeyAllowed(nModel, nHardwareCode); }

// The limit itself belongs to the older class: 0x0100 and 0x010A match, 0x010A and 0x010B do not.
bool CPanelPollTable::IsSameFirmwareClass(int nFirmwareA, int nFirmwareB) {
  return (nFirmwareA > kFirmwareClassLimit) == (nFirmwareB > kFirmwareClassLimit);
}

int CPanelPollTable::PanelCRC(CControlPanel& panel) {
  auto* pVestra = dynamic_cast<CNX_VestraABAPanel*>(&panel);
  // Saving must come before the CRC computation and restoring after it; for other panel types the
  // cast gives null and both are skipped.
  if (pVestra != nullptr) pVestra->SaveMainKeys();
  const int nCRC = panel.ComputeConfigurationCRC();
  if (pVestra != nullptr) pVestra->RestoreMainKeys();
  return nCRC & 0xFFFF;
}

void CPanelPollTable::FirstReply(Entry& e, const PanelAnswer& r) {
  // Without an expected set, each address that answers counts as new.
  if (m_pExpected != nullptr && m_pExpected->TestBit(r.panelId)) {
    CControlPanel* pPanel = FindPanel(r.panelId);
    if (pPanel == nullptr) {
      e.nState = kPanelNeedsDownload;
    } else {
      // The reported versions are stored in the database panel even if its model then turns out
      // not to match.
      pPanel->SetFirmwareVersion(r.firmware);
      pPanel->SetVersionWordA(r.version);
      if (!Accepts(pPanel->GetPanelModel(), r.modelCode))
        e.nState = kPanelStyleMismatch;
      else
        e.nState = (PanelCRC(*pPanel) == (r.crc & 0xFFFF)) ? kPanelOK : kPanelNeedsDownload;
    }
  } else {
    e.nState = kPanelNew;
  }
  e.reply = r;
}

void CPanelPollTable::ProcessReply(const PanelAnswer& r) {
  if (!InTable(r.panelId)) return;
  Entry& e = m_entries[r.panelId];
  switch (e.nState) {
    case kPanelStateUnknown:
    case kPanelNoResponse:
      FirstReply(e, r);
      break;
    case kPanelStyleMismatch:
      // Here panelNumber is the model reported by the first reply, so this asks whether a second
      // panel of another style shares the address.
      if (!Accepts(e.reply.panelNumber, r.modelCode)) e.nState = kPanelMultipleStyles;
      break;
    case kPanelOK:
    case kPanelNew:
      // The order sets the priority: a firmware class conflict hides a style conflict, which hides
      // a differing CRC. New panels are checked for firmware class only.
      if (!IsSameFirmwareClass(e.reply.firmware, r.firmware))
        e.nState = kPanelTypeMismatch;
      else if (e.nState == kPanelOK && !Accepts(e.reply.panelNumber, r.modelCode))
        e.nState = kPanelMultipleStyles;
      else if (e.nState == kPanelOK && (r.crc & 0xFFFF) != (e.reply.crc & 0xFFFF))
        e.nState = kPanelNeedsDownload;
      break;
    case kPanelNeedsDownload:
      if (!IsSameFirmwareClass(e.reply.firmware, r.firmware))
        e.nState = kPanelTypeMismatch;
      else if (!Accepts(e.reply.panelNumber, r.modelCode))
        e.nState = kPanelMultipleStyles;
      break;
    default:
      break;
  }
  // Counted in every state, including those the switch leaves alone.
  ++e.nReplies;
}

int CPanelPollTable::CountReplies() const {
  int n = 0;
  for (const Entry& e : m_entries) n += e.nReplies;
  return n;
}

// Adds replies, not addresses: two panels answering at one new address count as two.
int CPanelPollTable::CountNewPanels() const {
  int n = 0;
  for (const Entry& e : m_entries)
    if (e.nState == kPanelNew) n += e.nReplies;
  return n;
}

int CPanelPollTable::CountProblems() const {
  int n = 0;
  for (const Entry& e : m_entries)
    if (e.nState == kPanelStyleMismatch || e.nState == kPanelMultipleStyles || e.nState == kPanelNoResponse ||
        e.nState == kPanelTypeMismatch)
      ++n;
  return n;
}

// Counts addresses, so three replies from one address add one.
int CPanelPollTable::CountDuplicates() const {
  int n = 0;
  for (const Entry& e : m_entries)
    if ((e.nState == kPanelOK || e.nState == kPanelNew) && e.nReplies > 1) ++n;
  return n;
}
