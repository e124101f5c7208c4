// CNX_VestraABAPanel: the configuration and names CRCs, the download step
// count and the download by panel command lines, its names numbered by the
// document's download names.
#include <algorithm>

#include "comms/Crc16.h"
#include "common/NXBitFlag.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelKeyDownload.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/support/NX_EditorContext.h"
#include "engine/MandatedWaits.h"
#include "platform/core/Clock.h"

namespace {

using VestraFeed = CPanelKeyDownload;

// The status name of a level the document does not enable.
constexpr const char* kDisabledStatusName = "--------";
// The quiet time before the download, in program milliseconds.
constexpr DWORD kSettleMs = 3000;

// One bit per level, bit 0 for level 0: enables of 0x5 mean levels 0 and 2. The shift needs nLevel
// within 0-31.
bool IsLevelEnabled(int nLevel) { return (GetEditorContext().GetLevelEnables() & (1u << nLevel)) != 0; }

CString LogicalSourceName(int n) {
  CString name;
  GetEditorContext().GetSourceName(n, name);
  return name;
}

CString LogicalDestinationName(int n) {
  CString name;
  GetEditorContext().GetDestinationName(n, name);
  return name;
}

// Each set bit below the limit, ascending.
template <class Fn>
void ForEachSetBelow(const CNXTag& set, int nLimit, Fn fn) {
  // The search starts at -1 so that bit 0 is found too. It ends at a negative result or at the
  // first bit at or above the limit: bits 1, 4 and 9 with a limit of 9 give 1 and 4.
  for (int n = VestraFeed::NextSet(set, -1); n >= 0 && n < nLimit; n = VestraFeed::NextSet(set, n)) fn(n);
}

}  // namespace

// Collects what a key refers to, so that the maps, strings, salvos and names it needs are fed to
// the CRC and sent later. The function code decides what the arguments mean: code 3 with arguments
// 5 and 7 marks destination 5 and source 7. Codes not listed mark nothing.
void CNX_VestraABAPanel::MarkKey(int nCode, int nArg1, int nArg2) {
  switch (nCode) {
    case 1: case 17: case 19:
      m_sources.SetBit(nArg2);
      break;
    case 2:
      m_destinations.SetBit(nArg1);
      break;
    case 3: case 18: case 20:
      m_sources.SetBit(nArg2);
      m_destinations.SetBit(nArg1);
      break;
    case 4:
      m_salvos.SetBit(nArg1);
      break;
    case 6:
      m_commandStrings.SetBit(nArg1);
      break;
    // Both arguments must already be name numbers here, so a main key passes through
    // ConvertCategoryKey first.
    case CNX_ButtonDefinition::kCategoryIndex:
      m_names.SetBit(nArg1);
      m_names.SetBit(nArg2);
      break;
    default:
      break;
  }
}

// Gives a text its number in the document's name list and marks that number in m_names, which
// later decides the names sent. With no name list the result is kNoEntry, as for a refused name.
int CNX_VestraABAPanel::NameNumber(const char* pszText) {
  CNX_DownloadNameManager* pNames = GetEditorContext().GetPanelDownloadNames();
  const int n = pNames != nullptr ? pNames->AddName(pszText) : CNX_DownloadNameManager::kNoEntry;
  if (n >= 0) {
    m_names.SetBit(n);
  } else if (m_refusedName.IsEmpty()) {
    // The first refusal is kept and later ones do not replace it, since Download's message has
    // room for one name.
    m_refusedName = pszText != nullptr ? pszText : "";
  }
  return n;
}

// Replaces the category and index numbers of a main key with the numbers of their names, in place.
// A second run on the same key would look up the name numbers as if they were category and index
// numbers, so Download puts the original keys back after use.
void CNX_VestraABAPanel::ConvertCategoryKey(int nKey) {
  if (nKey < 0 || nKey >= kMainKeys || !m_main[nKey].IsCategoryIndex()) return;
  const CNX_EditorContext& ctx = GetEditorContext();
  CString category;
  CString index;
  // A negative argument is not looked up; its name stays empty and is numbered like the others.
  if (m_main[nKey].GetArg1() >= 0) ctx.GetCategoryName(m_main[nKey].GetArg1(), category);
  if (m_main[nKey].GetArg2() >= 0) ctx.GetIndexName(m_main[nKey].GetArg2(), index);
  CNX_DownloadNameManager* pNames = ctx.GetPanelDownloadNames();
  // Unlike NameNumber this leaves m_names alone: MarkKey marks both numbers when the converted key
  // reaches it.
  const auto number = [&](const CString& name) {
    const int n = pNames != nullptr ? pNames->AddName(name) : CNX_DownloadNameManager::kNoEntry;
    if (n < 0 && m_refusedName.IsEmpty()) m_refusedName = name;
    return n;
  };
  const int nCategory = number(category);
  const int nIndex = number(index);
  m_main[nKey].SetFunction(CNX_ButtonDefinition::kCategoryIndex, nCategory, nIndex);
}

// The largest physical source count among the enabled levels 0-7. With counts of 16 and 8 on
// enabled levels and 32 on a disabled one the result is 16; with none of these levels enabled it
// is 0 and there are no status rows.
int CNX_VestraABAPanel::StatusRowCount() {
  int nRows = 0;
  for (int l = 0; l < 8; ++l)
    if (IsLevelEnabled(l)) nRows = std::max(nRows, GetEditorContext().GetPhysicalSourceCount(l));
  return nRows;
}

// A disabled level still yields a name, so its column in the row gets a valid name number like the
// rest.
CString CNX_VestraABAPanel::StatusRowName(int nLevel, int nRow) {
  return IsLevelEnabled(nLevel) ? GetEditorContext().GetStatusName(nLevel, nRow) : CString(kDisabledStatusName);
}

// Besides returning the CRC this prepares the download: it fills the sets, numbers the names,
// converts the category keys and notes a refused name. SendConfiguration relies on all of that, so
// it must run after this. The order of the feeds is part of the value; moving one changes the CRC
// of an unchanged panel.
int CNX_VestraABAPanel::ComputeConfigurationCRC() {
  const CNX_EditorContext& ctx = GetEditorContext();
  CCrc16 crc;
  // These sets are rebuilt from the keys on each run. The source and destination sets are not
  // cleared here: what they already hold stays, and the keys add to it.
  m_names.ClearAll();
  m_salvos.ClearAll();
  m_commandStrings.ClearAll();
  m_refusedName.Empty();
  const auto markAndFeed = [&](const CNX_ButtonDefinition& key) {
    MarkKey(key.GetFunctionCode(), key.GetArg1(), key.GetArg2());
    VestraFeed::FeedKey(crc, key);
  };
  // The keys come first because feeding them also marks the sets that the later walks read.
  for (const CNX_ButtonDefinition& key : m_fixed) markAndFeed(key);
  for (const auto& pair : m_windowKeys) {
    markAndFeed(pair[0]);
    markAndFeed(pair[1]);
  }
  for (int k = 0; k < kMainKeys; ++k) {
    // Converting before feeding makes the CRC cover the same name numbers that SendConfiguration
    // sends for these keys.
    ConvertCategoryKey(k);
    markAndFeed(m_main[k]);
  }
  const int nSources = ctx.GetSourceCount();
  const int nDestinations = ctx.GetDestinationCount();
  ForEachSetBelow(m_sources, nSources, [&](int n) { VestraFeed::FeedMap(crc, true, n); });
  ForEachSetBelow(m_destinations, nDestinations, [&](int n) { VestraFeed::FeedMap(crc, false, n); });
  // One byte, so valid levels 0-7 count and higher ones are cut off.
  VestraFeed::FeedByte(crc, static_cast<int>(GetValidLevelFlags()->Value() & 0xFF));
  ForEachSetBelow(m_commandStrings, m_commandStrings.GetBitCount(),
                  [&](int n) { VestraFeed::FeedCommandString(crc, n); });
  VestraFeed::FeedText(crc, GetPanelName());
  VestraFeed::FeedText(crc, m_szComment);
  ForEachSetBelow(m_salvos, m_salvos.GetBitCount(), [&](int n) { VestraFeed::FeedSalvo(crc, n); });
  VestraFeed::FeedWord(crc, GetPanelModel());
  const int nRows = StatusRowCount();
  // The CRC takes levels 0-7 only, but a 16-level panel's rows name levels
  // 8-15 too: they are numbered here, into the name set, so that the names
  // table sends them, as the ABA panel's CRC numbers every level.
  const int nLevels = std::min(std::max(GetLevelCount(), 8), 16);
  for (int r = 0; r < nRows; ++r) {
    for (int l = 0; l < nLevels; ++l) {
      const int n = NameNumber(StatusRowName(l, r));
      if (l < 8) VestraFeed::FeedWord(crc, n);
    }
  }
  ForEachSetBelow(m_sources, nSources, [&](int n) { VestraFeed::FeedWord(crc, NameNumber(LogicalSourceName(n))); });
  ForEachSetBelow(m_destinations, m_destinations.GetBitCount(),
                  [&](int n) { VestraFeed::FeedWord(crc, NameNumber(LogicalDestinationName(n))); });
  if (CNX_DownloadNameManager* pNames = ctx.GetPanelDownloadNames()) {
    // Runs after the status rows, sources and destinations, because each of those still adds to
    // m_names. Feeding the text as well as the numbers makes a changed name change the CRC even
    // when its number stays the same.
    ForEachSetBelow(m_names, m_names.GetBitCount(), [&](int n) {
      char szName[CNX_DownloadNameManager::kMaxName + 1] = {};
      pNames->GetName(n, szName);
      VestraFeed::FeedText(crc, szName);
    });
  }
  // The kinds of all windows go in first, with 0 for an empty slot so that the positions of the
  // others still count. The fields of the windows follow in a second pass.
  for (int w = 0; w < m_nWindowCount; ++w) VestraFeed::FeedByte(crc, m_windows[w] ? m_windows[w]->GetKind() : 0);
  for (int w = 0; w < m_nWindowCount; ++w) {
    if (m_windows[w]) m_windows[w]->AddToCRC(crc);
  }
  return static_cast<int>(crc.GetValue() & 0xFFFF);
}

// Covers the marked sources and destinations with their names and maps. The number goes in before
// the name, so two entries that swap names give another CRC. It reads the sets as they stand, so
// they must be filled beforehand.
WORD CNX_VestraABAPanel::ComputeNamesCRC() {
  const CNX_EditorContext& ctx = GetEditorContext();
  CCrc16 crc;
  ForEachSetBelow(m_sources, ctx.GetSourceCount(), [&](int n) {
    VestraFeed::FeedWord(crc, n);
    VestraFeed::FeedText(crc, LogicalSourceName(n));
    VestraFeed::FeedMap(crc, true, n);
  });
  ForEachSetBelow(m_destinations, ctx.GetDestinationCount(), [&](int n) {
    VestraFeed::FeedWord(crc, n);
    VestraFeed::FeedText(crc, LogicalDestinationName(n));
    VestraFeed::FeedMap(crc, false, n);
  });
  return static_cast<WORD>(crc.GetValue() & 0xFFFF);
}

// Unlike StatusRowCount this takes disabled levels into account too. With 4 windows, 10 sources, 6
// destinations and a largest level of 32 sources it gives 4 + 30 + 18 + 32 + 162 = 246.
int CNX_VestraABAPanel::GetDownloadStepCount() const {
  int nLargest = 0;
  for (int l = 0; l < 8; ++l) nLargest = std::max(nLargest, GetEditorContext().GetPhysicalSourceCount(l));
  return m_nWindowCount + 3 * m_sources.CountSet() + 3 * m_destinations.CountSet() + nLargest + 162;
}

int CNX_VestraABAPanel::SendSalvo(CPanelInterface& channel, int nSalvoID) {
  return VestraFeed::SendSalvo(channel, nSalvoID, 0xFFFF);
}

// Sends what ComputeConfigurationCRC prepared and returns 0, or the result of the first line that
// failed. The main keys must still be in converted form here.
int CNX_VestraABAPanel::SendConfiguration(CPanelInterface& channel) {
  const CNX_EditorContext& ctx = GetEditorContext();
  int nResult = 0;
  // Each line only while every line before it went.
  const auto sent = [&](int nLine) {
    if (nResult == 0 && nLine != 0) nResult = nLine;
    return nResult == 0;
  };
  // The test stands in front of the send, here and below, because the send is the argument of
  // sent: it would already have gone out before sent could look at nResult.
  const auto sendKey = [&](int nGroup, int nIndex, const CNX_ButtonDefinition& key) {
    if (nResult == 0) sent(channel.SendKeyDefinition(nGroup, nIndex, key.GetFunctionCode(), key.GetArg1(), key.GetArg2()));
  };
  for (int k = 0; k < kFixedKeys; ++k) sendKey(0, k, m_fixed[k]);
  // Each window's pair of keys has its own group: the second key of window 2 goes to group 0x42,
  // index 1. The fixed keys use group 0 and the main keys group 0x80.
  for (int w = 0; w < kWindowKeyWindows; ++w) {
    sendKey(0x40 + w, 0, m_windowKeys[w][0]);
    sendKey(0x40 + w, 1, m_windowKeys[w][1]);
  }
  for (int k = 0; k < kMainKeys; ++k) sendKey(0x80, k, m_main[k]);
  ForEachSetBelow(m_sources, ctx.GetSourceCount(), [&](int n) {
    if (nResult == 0) sent(VestraFeed::SendMap(channel, true, n));
  });
  ForEachSetBelow(m_destinations, ctx.GetDestinationCount(), [&](int n) {
    if (nResult == 0) sent(VestraFeed::SendMap(channel, false, n));
  });
  ForEachSetBelow(m_commandStrings, m_commandStrings.GetBitCount(), [&](int n) {
    if (nResult == 0) sent(VestraFeed::SendCommandString(channel, n));
  });
  ForEachSetBelow(m_salvos, m_salvos.GetBitCount(), [&](int n) {
    if (nResult == 0) sent(SendSalvo(channel, n));
  });
  if (nResult == 0) sent(channel.SendValidLevels(GetValidLevelFlags()->Value()));
  if (nResult == 0) sent(channel.SendPanelName(GetPanelName()));
  if (nResult == 0) sent(channel.SendPanelComment(m_szComment));
  if (nResult == 0) sent(channel.SendModelAndNamesCRC(GetPanelModel(), GetNamesCRC()));
  // The names were numbered by the configuration CRC: these find them again.
  CNX_DownloadNameManager* pNames = ctx.GetPanelDownloadNames();
  const auto number = [&](const CString& text) {
    return pNames != nullptr ? pNames->AddName(text) : CNX_DownloadNameManager::kNoEntry;
  };
  const int nRows = StatusRowCount();
  for (int r = 0; r < nRows && nResult == 0; ++r) {
    // Entries past the channel's level count stay 0.
    int positions[16] = {};
    // A 16-level panel takes levels 8-15 by the same rule as 0-7.
    for (int l = 0; l < channel.GetLevelCount() && l < 16; ++l) positions[l] = number(StatusRowName(l, r));
    sent(channel.SendLevelNameRow(r, positions));
  }
  // These lines carry name numbers; the texts behind them follow in the walk over m_names.
  ForEachSetBelow(m_sources, m_sources.GetBitCount(), [&](int n) {
    if (nResult == 0) sent(channel.SendSourceNameIndex(n, number(LogicalSourceName(n))));
  });
  ForEachSetBelow(m_destinations, m_destinations.GetBitCount(), [&](int n) {
    if (nResult == 0) sent(channel.SendDestinationNameIndex(n, number(LogicalDestinationName(n))));
  });
  if (pNames != nullptr) {
    ForEachSetBelow(m_names, m_names.GetBitCount(), [&](int n) {
      char szName[CNX_DownloadNameManager::kMaxName + 1] = {};
      pNames->GetName(n, szName);
      if (nResult == 0) sent(channel.SendSortedName(n, szName));
    });
  }
  for (int w = 0; w < m_nWindowCount && nResult == 0; ++w) {
    const CNX_WindowDefinition* pWindow = m_windows[w].get();
    if (pWindow == nullptr) continue;
    // A window whose type was changed has no levels or destination to send.
    const auto* pSource = dynamic_cast<const CNX_SourceWindowDefinition*>(pWindow);
    // A single bus window is a source window as well, so both casts succeed for it. For a window
    // that is neither, the line carries kNoLevel, no levels and destination -1.
    const auto* pSingleBus = dynamic_cast<const CNX_SingleBusWindowDefinition*>(pWindow);
    CNXBitFlag levels;
    if (pSource != nullptr) pSource->GetControlledLevels(levels);
    sent(channel.SendWindowDefinition(pWindow->GetValue(), pWindow->GetKind(),
                                      pSource != nullptr ? pSource->GetEffectiveLevel() : CNX_SourceWindowDefinition::kNoLevel,
                                      static_cast<int>(levels.Value() & 0xFFFF),
                                      pSingleBus != nullptr ? pSingleBus->GetDestination() : -1));
  }
  return nResult;
}

// Returns -2 when the interface is not a panel interface, a name is refused or program mode fails,
// and otherwise the result of the confirmation.
int CNX_VestraABAPanel::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  CPanelInterface& channel = *pChannel;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it is
  // 0x200, or 512 ms.
  const DWORD dwStart = ::GetTickCount();
  while (::GetTickCount() - dwStart < kSettleMs) PumpEditorMessages();
  AddMandatedWait(kSettleMs);
  VestraFeed::PrepareChannel(channel, *this);
  // Taken after the wait, so a key changed by a message pumped during it is included. From the CRC
  // on, m_main holds converted keys, and each way out below must call restore.
  CNX_ButtonDefinition saved[kMainKeys];
  std::copy(std::begin(m_main), std::end(m_main), std::begin(saved));
  const auto restore = [&]() { std::copy(std::begin(saved), std::end(saved), std::begin(m_main)); };
  const int nCrc = ComputeConfigurationCRC();
  // The check has to follow the CRC, since computing it is what tries to number the names.
  if (!m_refusedName.IsEmpty() || GetEditorContext().GetPanelDownloadNames() == nullptr) {
    // A name the panel's lists cannot hold would go out as a number the
    // panel does not have: nothing is sent.
    restore();
    CString message;
    message.Format(
        "The name \"%s\" cannot be sent to the panel: the panel's name list is full or the name is too long.",
        static_cast<const char*>(m_refusedName));
    GetEditorContext().ReportMessage(message, CNX_EditorContext::kError);
    return -2;
  }
  if (channel.SendProgramMode() != 0) {
    restore();
    return -2;
  }
  SendConfiguration(channel);
  // Not before SendConfiguration has returned, because it sends the converted keys. The
  // confirmation uses the CRC already taken from them.
  restore();
  return VestraFeed::ConfirmConfiguration(channel, nCrc);
}
