// The Altrivon frame over its command channel: reading the configured and
// detected matrices, control cards and matrix cards, the combiner-system
// membership, writing matrices and ports, and the poll steps that check
// what was read against the frame's CRCs.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Trace.h"

namespace {

// A matrix type in the model's own numbering. A frame that holds a matrix of this type takes no
// part in combiner systems, and UploadMatrices gives just this type a data router kind.
constexpr int kDataRouter = 8;
constexpr int kSdi = 4;
// The firmware from which a frame takes combiner systems (3.52).
constexpr int kCombinerFirmware = 820;
// The highest frame ID a member list may name.
constexpr int kMaxMemberFrameID = 512;
// The trace channel on which UploadMatrices reports a matrix that the rules do not know.
constexpr const char* kFrameTrace = "altrivon";

std::int64_t LocalTimeOf(int y, int mo, int d, int h, int mi, int s) {
  // The ranges are checked before mktime because mktime would not refuse them: it turns month 13
  // into January of the next year. The -1 defaults of hour, minute and second in QueryFrameInfo
  // also end here as no time.
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return CNX_AltrivonFrame::kNoTime;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  // With -1 the C library decides whether daylight saving time applied on that date. A 0 would
  // shift summer times by an hour.
  t.tm_isdst = -1;
  const std::time_t v = std::mktime(&t);
  // mktime reports failure as -1, which becomes kNoTime, so callers have one value to test.
  return v == static_cast<std::time_t>(-1) ? CNX_AltrivonFrame::kNoTime : static_cast<std::int64_t>(v);
}

// Up to n decimal numbers of a text split at any of the delimiters; the
// position after them.
int ReadNumbers(const std::string& text, const char* delims, int* out, int n, std::size_t& pos) {
  int got = 0;
  // A text that ends in a delimiter leaves pos equal to the size, and one more, empty field is
  // read there, for which atoi gives 0. An empty text likewise gives one number, 0.
  while (got < n && pos <= text.size()) {
    const std::size_t end = text.find_first_of(delims, pos);
    const std::string field = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    out[got++] = std::atoi(field.c_str());
    if (end == std::string::npos) {
      // One past the size, so that a further call with this position reads nothing and leaves its
      // output values at their defaults.
      pos = text.size() + 1;
      break;
    }
    // Skips the delimiter, so a second call goes on with the next field. For "09-11-2001-08:45:00"
    // and three numbers the first call gives 9, 11, 2001 and position 11, and the second gives 8,
    // 45, 0.
    pos = end + 1;
  }
  return got;
}

// Tells a real stamp from a text that atoi would turn into zeros. An empty text gives false.
bool StartsWithDigit(const CString& s) { return s.GetLength() > 0 && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

// ---- helpers

BOOL CNX_AltrivonFrame::SupportsMeshline() const {
  // Works on the model alone, so the answer is as recent as the last control card upload.
  // IsFrameCombinerCapable puts the same question to the frame itself. One suitable card in either
  // of the two positions is enough.
  if (HasMatrixType(kDataRouter, TRUE)) return FALSE;
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* card = GetControlCardManager()->GetControlCard(i);
    if (card && card->IsPresent() && card->GetFirmwareVersion() >= kCombinerFirmware) return TRUE;
  }
  return FALSE;
}

// Each flag is 0 for not known, 1 for changed and 2 for unchanged, as CheckHardwareChanges sets
// them. UploadHardwareChanges reads a side again just for the value 1 and then clears all three.
void CNX_AltrivonFrame::SetChangeFlags(int nDetected, int nControlCards, int nCards) {
  m_nDetectedChange = nDetected;
  m_nControlCardChange = nControlCards;
  m_nCardChange = nCards;
}

// ---- readers

int CNX_AltrivonFrame::QueryFrameInfo(CNX_AltrivonInterface& c, int nWhich) {
  c.SetFrameID(GetFrameID());
  int type = 0;
  if (!c.QueryFrameType(nWhich, type)) return 0;
  // For the detected side the frame type is all that is read; the stamp, the frame name and the
  // database text go with the configured side.
  if (nWhich == 1) {
    SetDetectedFrameTypeNumber(type);
    return 1;
  }
  // From here on the reader writes into the model as it goes, so a later failed query leaves
  // earlier values changed. PollConfigured and Poll therefore save the frame size and the download
  // time before they call it.
  SetFrameTypeNumber(type);
  CString date, clock;
  if (!c.QueryStampTime(0, date)) return 0;
  const std::string d = static_cast<LPCTSTR>(date);
  // The order is that of the stamp text: month, day, year, hour, minute, second. The -1 values
  // make LocalTimeOf give no time when the clock part is missing.
  int v[6] = {0, 0, 0, -1, -1, -1};
  std::size_t pos = 0;
  ReadNumbers(d, ":-", v, 3, pos);
  // The length tells two stamp layouts apart. "09-11-2001" has 10 characters and is a date alone,
  // with the clock in the name field. "09-11-2001-08:45:00" has 19 and holds both, and the name
  // field then carries the frame name.
  if (date.GetLength() < 12) {
    if (!c.QueryStampName(0, clock)) return 0;
    std::size_t p2 = 0;
    ReadNumbers(static_cast<LPCTSTR>(clock), ":", v + 3, 3, p2);
    if (StartsWithDigit(date) && StartsWithDigit(clock)) {
      // A date that is no valid time leaves the download time.
      const std::int64_t t = LocalTimeOf(v[2], v[0], v[1], v[3], v[4], v[5]);
      if (t != kNoTime) SetDownloadTime(t);
    }
  } else {
    // Continues at the position where the first three numbers ended, so v[3] to v[5] receive hour,
    // minute and second.
    ReadNumbers(d, ":-", v + 3, 3, pos);
    if (StartsWithDigit(date)) {
      // The stamp has the month first, while LocalTimeOf takes the year first, hence the indexes
      // 2, 0, 1.
      const std::int64_t t = LocalTimeOf(v[2], v[0], v[1], v[3], v[4], v[5]);
      if (t != kNoTime) SetDownloadTime(t);
    }
    CString name;
    if (!c.QueryStampName(0, name)) return 0;
    SetFrameName(name);
  }
  CString firmware;
  if (!c.QueryStampDatabase(0, firmware)) return 0;
  // The text is cut at its first dot, so "a.b" is kept as "a"; without a dot it is kept whole.
  const int dot = firmware.Find('.');
  SetFirmwareText(dot >= 0 ? firmware.Left(dot) : firmware);
  return 1;
}

namespace {

// The firmware the rules are looked up for: the model's present control
// card, else the card the frame reports.
int RulesFirmware(const CNX_AltrivonFrame& frame, CNX_AltrivonInterface& c) {
  // The model goes first because the polls read the matrices before the control cards. On a frame
  // whose model has no present card yet, the frame is asked instead.
  for (int i = 0; i < 2; ++i) {
    const CNX_ControlCard* card = frame.GetControlCardManager()->GetControlCard(i);
    if (card && card->IsPresent()) return card->GetFirmwareVersion();
  }
  for (int i = 0; i < 2; ++i) {
    int present = 0, active = 0, mode = 0, type = 0, fw = 0, fpga = 0;
    // A query that fails counts as an empty position here, and the other position is still tried.
    // With no card found in either, the firmware is 0.
    if (c.QueryControlCard(i, present, active, mode, type, fw, fpga) && present) return fw;
  }
  return 0;
}

}  // namespace

// Builds the matrices in a local manager and assigns it to the chosen side at the very end, so a
// failure at any query or check leaves that side's old matrices in place.
int CNX_AltrivonFrame::UploadMatrices(CNX_AltrivonInterface& c, int nWhich) {
  c.SetFrameID(GetFrameID());
  int count = 0;
  if (!c.QueryMatrixCount(nWhich, count)) return 0;
  CNX_RulesDatabaseProvider* provider = GetRulesDatabaseProvider();
  // Stands in when no provider is installed. It lives until the function returns, so the signal
  // list that the lookup points to can be used throughout the loop.
  CNX_AltrivonRulesFactory fallback;
  if (!provider) provider = &fallback;
  const int firmware = RulesFirmware(*this, c);
  CNX_MatrixManager list;
  for (int i = 0; i < count; ++i) {
    int code = 0, in = 0, lin = 0, out = 0, lout = 0;
    if (!c.QueryMatrixType(nWhich, i, code) || !c.QueryMatrixSize(nWhich, i, in, lin, out, lout)) return 0;
    // The device code holds more than the model's type: for a data router the same code also gives
    // the data kind, which is set once the matrix exists.
    const int type = CNX_AltrivonTables::MatrixTypeFromDeviceMatrixType(code);
    AllowedSizeInfo info;
    // The argument order changes here: the size query gives input, logical input, output, logical
    // output, while the lookup takes both physical counts before the logical ones.
    LookupAllowedMatrixSize(*provider, firmware, type, in, out, lin, lout, info);
    if (!info.bFound) {
      TraceChannel(kFrameTrace, "frame %d: matrix %d of type %d, %dx%d as %dx%d is not in the rules of firmware %X\n",
                   GetFrameID(), i, type, in, out, lin, lout, firmware);
      return 0;
    }
    // The pointer owns the matrix until AddMatrix takes it, so each early return below deletes a
    // half-filled one.
    std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(type));
    if (!matrix) return 0;
    if (type == kDataRouter) matrix->SetDataRouterType(CNX_AltrivonTables::DataKindFromDeviceMatrixType(code));
    if (info.pSignalList) matrix->SetAllowedSignalList(*info.pSignalList);
    CNX_MatrixSize& size = *matrix->GetMatrixSize();
    // The frame reports plain dimensions; the size codes and the board counts come from the rules
    // entry found for them. That is why a matrix without an entry cannot be built and fails the
    // upload.
    size.SetSizeCode(info.nSizeCode, in, out);
    size.SetLogicalSizeCode(info.nLogicalSizeCode, lin, lout);
    size.StoreInputBoardCount(info.nInputBoardCount);
    size.StoreOutputBoardCount(info.nOutputBoardCount);
    size.StoreLogicalInputBoardCount(info.nLogicalInputBoardCount);
    size.StoreLogicalOutputBoardCount(info.nLogicalOutputBoardCount);
    int comb[5] = {0, 0, 0, 0, 0};
    if (!c.QueryMatrixCombiner(nWhich, i, comb)) return 0;
    // The first value says whether output monitoring is on, and the other four are kept just in
    // that case. DownloadMatrices sends the five in the same order.
    if (comb[0]) {
      matrix->SetOutputMonitoring(1);
      matrix->SetOutputMonitoringLevel(comb[1]);
      matrix->SetOutputMonitoringDestination(comb[2]);
      matrix->SetOutputMonitoringSourceOffset(comb[3]);
      matrix->SetOutputMonitoringDrivingSlot(comb[4]);
    } else {
      matrix->SetOutputMonitoring(0);
    }
    int inSide[3] = {0, 0, 0}, outSide[3] = {0, 0, 0};
    if (!c.QueryMatrixInputSide(nWhich, i, inSide) || !c.QueryMatrixOutputSide(nWhich, i, outSide)) return 0;
    // Signal types travel as device codes but are held in the model as indexes, so each one is
    // converted on reading and converted back in DownloadMatrices.
    matrix->SetBncOutputMonitoring(inSide[0], CNX_AltrivonTables::SignalTypeIndexFromCode(inSide[1]), inSide[2]);
    matrix->SetAudioOutputMonitoring(outSide[0], CNX_AltrivonTables::SignalTypeIndexFromCode(outSide[1]),
                                     outSide[2]);
    int stereo = 0, firstSlot = 0, boards = 0, components = 0;
    if (!c.QueryMatrixStereo(nWhich, i, stereo) || !c.QueryMatrixSlots(nWhich, i, firstSlot, boards)) return 0;
    size.SetStereo(stereo);
    matrix->SetFirstSlot(firstSlot);
    // The count comes from the frame and drives the loop below, so a negative or very large one
    // fails the upload instead of starting thousands of queries.
    if (!c.QueryComponentCount(nWhich, i, components) || components < 0 || components > 256) return 0;
    for (int j = 0; j < components; ++j) {
      auto component = std::make_unique<CNX_Component>();
      int colour = 0, v[5] = {0, 0, 0, 0, 0};
      CString name;
      if (!c.QueryComponentName(nWhich, i, j, colour, name) || !c.QueryComponent(nWhich, i, j, v)) return 0;
      // The port counts are checked before they are stored and used as loop limits. The values are
      // level, first input, first output, input count and output count, in the order
      // DownloadMatrices writes them.
      if (v[3] < 0 || v[3] > 8200 || v[4] < 0 || v[4] > 8200) return 0;
      component->SetColor(static_cast<COLORREF>(colour));
      component->SetName(name);
      component->SetLevel(v[0]);
      component->SetFirstInput(v[1]);
      component->SetFirstOutput(v[2]);
      component->SetInputCount(v[3]);
      component->SetOutputCount(v[4]);
      for (int k = 0; k < v[3]; ++k) {
        int port = 0, signal = 0;
        if (!c.QueryComponentInput(nWhich, i, j, k, port, signal)) return 0;
        component->SetInputPort(k, port);
        component->SetInputSignalTypeOnly(k, CNX_AltrivonTables::SignalTypeIndexFromCode(signal));
      }
      for (int k = 0; k < v[4]; ++k) {
        int port = 0, signal = 0;
        if (!c.QueryComponentOutput(nWhich, i, j, k, port, signal)) return 0;
        component->SetOutputPort(k, port);
        component->SetOutputSignalTypeOnly(k, CNX_AltrivonTables::SignalTypeIndexFromCode(signal));
      }
      component->SetIndex(j);
      // Ownership passes to the matrix's component manager.
      matrix->GetComponentManager()->AddComponent(component.release());
    }
    int partition = 0;
    if (!c.QueryMatrixPartition(nWhich, i, partition)) return 0;
    matrix->SetPartitionType(CNX_AltrivonTables::PartitionTypeFromDeviceCode(partition), false);
    matrix->SetMatrixIndex(i);
    // Ownership passes to the local list; a negative result means that the matrix was not added,
    // and the whole upload fails.
    if (list.AddMatrix(matrix.release()) < 0) return 0;
  }
  *(nWhich == 0 ? GetConfiguredMatrixManager() : GetDetectedMatrixManager()) = list;
  return 1;
}

namespace {

// One control card's values after its status (queries 38-42, 55, 45-47).
bool ReadControlCardValues(CNX_AltrivonInterface& c, int position, CNX_ControlCard& card) {
  int dip = 0, alarm = 0, ports = 0;
  CString mac;
  DWORD ip = 0, gateway = 0, mask = 0;
  // All these values are read before the first is stored, so a failure here leaves the card's old
  // ones. The ports below are stored one at a time, so a failure there leaves the card partly
  // filled.
  if (!c.QueryDipSwitchSettings(position, dip) || !c.QueryAlarmCardFlags(position, alarm) ||
      !c.QueryMACAddress(position, mac) || !c.QueryControlCardIPAddress(position, ip) ||
      !c.QueryControlCardGateway(position, gateway) || !c.QueryControlCardNetMask(position, mask) ||
      !c.QueryCommPortCount(position, ports))
    return false;
  card.SetDipSwitchSettings(static_cast<DWORD>(dip));
  card.SetAlarmCardFlags(static_cast<DWORD>(alarm));
  card.SetMACAddress(mac, TRUE);
  card.SetIPAddress(ip, TRUE);
  card.SetGatewayAddress(gateway, TRUE);
  card.SetNetMask(mask, TRUE);
  // UpdateControlCards passes a card that may already have ports. Without this, a port that the
  // frame no longer reports would stay in the model.
  card.RemoveAllCommPorts();
  // At most ten ports are read, the same range that DownloadControlCardPorts walks when it writes
  // them.
  for (int j = 0; j < std::min(ports, 10); ++j) {
    int type = 0, protocol = 0, baud = 0;
    if (!c.QueryCommPortType(position, j, type) || !c.QueryCommPort(position, j, protocol, baud)) return false;
    card.SetCommPort(j, type, protocol, baud);
  }
  return true;
}

}  // namespace

// Builds a new manager and puts it in place of the old one after both positions were read, so a
// failure changes nothing in the model. UpdateControlCards instead works on the existing cards.
int CNX_AltrivonFrame::UploadControlCards(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  int summary = 0;
  if (!c.QueryControlCardSummary(summary)) return 0;
  CNX_ControlCardManager cards;
  for (int position = 0; position < 2; ++position) {
    int present = 0, active = 0, mode = 0, type = 0, fw = 0, fpga = 0;
    if (!c.QueryControlCard(position, present, active, mode, type, fw, fpga)) return 0;
    // The position stays empty in the new manager, so a card that was taken out disappears from
    // the model.
    if (!present) continue;
    auto card = std::make_unique<CNX_ControlCard>();
    card->SetCardIndex(position);
    card->SetStatus(present, active, mode, type, fw, fpga);
    if (!ReadControlCardValues(c, position, *card)) return 0;
    cards.SetControlCard(position, card.release());
  }
  *GetControlCardManager() = cards;
  return 1;
}

// Refreshes the cards in place, so what a card holds beyond the values read here is kept. A
// failure may leave one position updated and the other not; UploadHardwareChanges keeps a copy to
// go back to.
int CNX_AltrivonFrame::UpdateControlCards(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  int summary = 0;
  if (!c.QueryControlCardSummary(summary)) return 0;
  CNX_ControlCardManager& cards = *GetControlCardManager();
  for (int position = 0; position < 2; ++position) {
    int present = 0, active = 0, mode = 0, type = 0, fw = 0, fpga = 0;
    if (!c.QueryControlCard(position, present, active, mode, type, fw, fpga)) return 0;
    if (!present) {
      cards.RemoveControlCard(position);
      continue;
    }
    // Used when the model has no card at this position; otherwise the pointer deletes it unused at
    // the end of the pass.
    auto fresh = std::make_unique<CNX_ControlCard>();
    CNX_ControlCard* card = cards.GetControlCard(position);
    if (!card) card = fresh.get();
    card->SetCardIndex(position);
    card->SetStatus(present, active, mode, type, fw, fpga);
    if (!ReadControlCardValues(c, position, *card)) return 0;
    // A new card is handed to the manager after all its values were read. An existing one is
    // already owned by the manager and must not be set again.
    if (card == fresh.get()) cards.SetControlCard(position, fresh.release());
  }
  return 1;
}

// Collects all slots in a local manager that replaces the frame's own at the end, so a failed
// query in any slot leaves the known cards as they were.
int CNX_AltrivonFrame::UploadCards(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  int slots = 0;
  if (!c.QueryCardSlotCount(slots) || slots < 0 || slots > 256) return 0;
  CNX_AltrivonMatrixCardManager cards;
  cards.SetSlotCount(slots);
  for (int i = 0; i < slots; ++i) {
    auto card = std::make_unique<CNX_AltrivonMatrixCard>();
    card->SetSlot(i);
    int a = 0, b = 0, d = 0, e = 0;
    CString text;
    if (!c.QueryElevator(i, a, b)) return 0;
    card->SetElevatorType(a);
    card->SetElevatorFlags(b);
    // The description is looked up by the type just read into a. The variable is used again for
    // the back panel, the card class, the options and the version, so each description query must
    // come before the next read into a.
    if (!c.QueryElevatorDescr(a, text)) return 0;
    card->SetElevatorDescr(text);
    if (!c.QueryBackPanel(i, a, b)) return 0;
    card->SetBackPanelType(a);
    card->SetBackPanelFlags(b);
    if (!c.QueryBackPanelDescr(a, text)) return 0;
    card->SetBackPanelDescr(text);
    // One reply fills four values: class, class flags, type and type flags. The two description
    // queries below take the class from a and the type from d.
    if (!c.QueryCardClassAndType(i, a, b, d, e)) return 0;
    card->SetCardClass(a);
    card->SetCardClassFlags(b);
    card->SetCardType(d);
    card->SetCardTypeFlags(e);
    if (!c.QueryCardClassDescr(a, text)) return 0;
    card->SetCardClassDescr(text);
    if (!c.QueryCardTypeDescr(d, text)) return 0;
    card->SetCardTypeDescr(text);
    if (!c.QueryCardOptions(i, a)) return 0;
    card->SetCardOptionFlags(a);
    if (!c.QueryCardVersion(i, a)) return 0;
    card->SetVersion(a);
    int present = 0, primary = 0, secondary = 0;
    if (!c.QueryOutputMonCard(i, present, primary, secondary)) return 0;
    card->SetOutputMonCard(present, primary, secondary);
    int daughters = 0;
    // The limit of 16 keeps a bad count from driving the loop below.
    if (!c.QueryDaughterCardCount(i, daughters) || daughters < 0 || daughters > 16) return 0;
    for (int k = 0; k < daughters; ++k) {
      int dp = 0, flags = 0;
      if (!c.QueryDaughterCard(i, k, dp, flags) || !c.QueryDaughterCardDescr(i, k, text)) return 0;
      card->SetDaughterCard(k, dp, flags, text);
    }
    cards.SetCard(i, card.release());
  }
  *GetCardManager() = cards;
  return 1;
}

int CNX_AltrivonFrame::QueryCombinerSystem(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  CString text;
  int value = 0, role = 0, systemID = 0;
  if (!c.QueryThreadSummary(text, value, role, systemID)) return 0;
  m_strSystemText = text.Left(kMaxText);
  // AddPrimaryFrameID and AddCombinerFrameID append, so without this reset a second query would
  // add the members to those of the first.
  m_nPrimaryIDCount = 0;
  m_nCombinerIDCount = 0;
  // A frame without a role has no list to read. This counts as success, with both member lists
  // empty.
  if (role == 0) return 1;
  if (role != 1 && role != 2) {
    SetTieLineMode(0);
    return 1;
  }
  int header[7] = {-1, 0, 0, 0, -1, 0, 0};
  if (!c.QueryThreadList(header)) return 0;
  m_nCombinerSystemID = header[0];
  // The values are stored in a different order from the reply: the second header value goes last,
  // after the third and fourth.
  m_systemValues = {header[2], header[3], header[1]};
  m_nFourthValue = header[4];
  // Limited to the size of the ID arrays. The loop below uses the unclamped sum with a limit of
  // 200 instead: for 120 primary and 30 combiner entries the counts become 100 and 30, and 150
  // entries are read.
  m_nReportedPrimary = std::clamp(header[5], 0, kMaxFrameIDs);
  m_nReportedCombiner = std::clamp(header[6], 0, kMaxFrameIDs);
  if (m_nCombinerSystemID != -1) {
    // The level is taken from the first component of the first configured matrix, so the
    // configured matrices should be read before this. Poll keeps that order.
    const CNX_MatrixManager* m = GetConfiguredMatrixManager();
    if (m->GetCount() > 0 && m->GetMatrix(0)->GetComponentCount() > 0)
      m_nCombinerLevel = m->GetMatrix(0)->GetComponent(0)->GetLevel();
  }
  const int entries = header[5] + header[6];
  for (int k = 0; k < entries && k < 2 * kMaxFrameIDs; ++k) {
    int system = 0, primary = 0, frame = 0;
    if (!c.ReadThreadEntry(system, primary, frame)) return 0;
    // The frame finds its own mode in the list: 2 when its entry is a primary one, 3 when it is
    // not. This happens before the filter on system and ID range.
    if (frame == GetFrameID()) SetTieLineMode(primary ? 2 : 3);
    if (system == m_nCombinerSystemID && frame >= 0 && frame <= kMaxMemberFrameID) {
      if (primary)
        AddPrimaryFrameID(frame);
      else
        AddCombinerFrameID(frame);
    }
  }
  // Entries that the filter left out make the stored count smaller than the reported one: with 5
  // reported and 3 stored, just those 3 are sorted. Array elements past the stored count hold no
  // member of this system.
  std::sort(m_primaryIDs.begin(), m_primaryIDs.begin() + std::min(m_nPrimaryIDCount, m_nReportedPrimary));
  std::sort(m_combinerIDs.begin(), m_combinerIDs.begin() + std::min(m_nCombinerIDCount, m_nReportedCombiner));
  return 1;
}

int CNX_AltrivonFrame::ReadCombinerSystemID(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  CString text;
  int value = 0, role = 0, systemID = 0;
  // The system ID comes from the summary alone, without reading the member list. On failure or
  // another role the stored ID stays as it was.
  if (!c.QueryThreadSummary(text, value, role, systemID) || (role != 1 && role != 2)) return 0;
  m_nCombinerSystemID = systemID;
  return 1;
}

// ---- writers

int CNX_AltrivonFrame::DownloadMatrices(CNX_AltrivonInterface& c) {
  // Mirrors UploadMatrices, command by command, for the configured side (set 0). It stops at the
  // first failed command, and what was sent before stays sent.
  c.SetFrameID(GetFrameID());
  const CNX_MatrixManager& list = *GetConfiguredMatrixManager();
  // The count goes first, then each matrix's own values with its component count, then the
  // components and their ports, so a number of items is announced before the items.
  if (!c.SetMatrixCount(0, list.GetCount())) return 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_Matrix& m = *list.GetMatrix(i);
    const CNX_MatrixSize& size = *m.GetMatrixSize();
    const int comb[5] = {m.IsOutputMonitoring(), m.GetOutputMonitoringLevel(), m.GetOutputMonitoringDestination(),
                         m.GetOutputMonitoringSourceOffset(), m.GetOutputMonitoringDrivingSlot()};
    const int inSide[3] = {m.GetBncOutputMonitoringUsed(),
                           CNX_AltrivonTables::SignalTypeCodeFromIndex(m.GetBncOutputMonitoringSignalFormat()),
                           m.GetBncOutputMonitoringConnector()};
    const int outSide[3] = {m.GetAudioOutputMonitoringUsed(),
                            CNX_AltrivonTables::SignalTypeCodeFromIndex(m.GetAudioOutputMonitoringSignalFormat()),
                            m.GetAudioOutputMonitoringConnection()};
    if (!c.SetMatrixPartition(0, i, CNX_AltrivonTables::DeviceCodeFromPartitionType(m.GetPartitionType())) ||
        !c.SetMatrixType(0, i,
                         CNX_AltrivonTables::DeviceMatrixTypeFromMatrixType(m.GetMatrixType(), m.GetDataRouterType())) ||
        !c.SetMatrixSize(0, i, size.GetInputs(), size.GetLogicalInputs(), size.GetOutputs(),
                         size.GetLogicalOutputs()) ||
        !c.SetMatrixStereo(0, i, size.IsStereo()) || !c.SetMatrixCombiner(0, i, comb) ||
        !c.SetMatrixInputSide(0, i, inSide) || !c.SetMatrixOutputSide(0, i, outSide) ||
        !c.SetMatrixSlots(0, i, m.GetFirstSlot(), size.GetBoardCount()) ||
        !c.SetComponentCount(0, i, m.GetComponentCount()))
      return 0;
    for (int j = 0; j < m.GetComponentCount(); ++j) {
      const CNX_Component& comp = *m.GetComponent(j);
      const int v[5] = {comp.GetLevel(), comp.GetFirstInput(), comp.GetFirstOutput(), comp.GetInputCount(),
                        comp.GetOutputCount()};
      if (!c.SetComponentName(0, i, j, static_cast<int>(comp.GetColor()), comp.GetName()) ||
          !c.SetComponent(0, i, j, v))
        return 0;
      for (int k = 0; k < comp.GetInputCount(); ++k)
        if (!c.SetComponentInput(0, i, j, k, comp.GetInputPort(k),
                                 CNX_AltrivonTables::SignalTypeCodeFromIndex(comp.GetInputSignalType(k))))
          return 0;
      for (int k = 0; k < comp.GetOutputCount(); ++k)
        if (!c.SetComponentOutput(0, i, j, k, comp.GetOutputPort(k),
                                  CNX_AltrivonTables::SignalTypeCodeFromIndex(comp.GetOutputSignalType(k))))
          return 0;
    }
  }
  return 1;
}

int CNX_AltrivonFrame::DownloadControlCardPorts(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  for (int position = 0; position < 2; ++position) {
    const CNX_ControlCard* card = GetControlCardManager()->GetControlCard(position);
    if (!card || !card->IsPresent()) continue;
    // The port numbers may have gaps, so all ten are tried instead of stopping at the first
    // missing one.
    for (int j = 0; j < 10; ++j) {
      if (!card->HasCommPort(j)) continue;
      if (!c.SetCommPort(position, j, card->GetCommPortProtocol(j), card->GetCommPortBaudrate(j))) return 0;
    }
  }
  return 1;
}

int CNX_AltrivonFrame::IsControlCardChanged(CNX_AltrivonInterface& c, BOOL& bChanged) {
  c.SetFrameID(GetFrameID());
  // The result is valid when the function returns 1. After a failed query it returns 0 and
  // bChanged is FALSE, which then does not mean unchanged.
  bChanged = FALSE;
  for (int position = 0; position < 2 && !bChanged; ++position) {
    int present = 0, active = 0, mode = 0, type = 0, fw = 0, fpga = 0;
    if (!c.QueryControlCard(position, present, active, mode, type, fw, fpga)) return 0;
    const CNX_ControlCard* card = GetControlCardManager()->GetControlCard(position);
    // A missing card object and one marked not present count the same.
    const bool model = card && card->IsPresent();
    // When presence differs the answer is known without a CRC query. When both sides have a card
    // the status CRCs are compared, and when neither has one the position is unchanged.
    if ((present != 0) != model) {
      bChanged = TRUE;
    } else if (model) {
      int crc = 0;
      if (!c.QueryControlCardCRC(position, crc)) return 0;
      bChanged = crc != card->ComputeStatusCRC();
    }
  }
  return 1;
}

BOOL CNX_AltrivonFrame::IsFrameCombinerCapable(CNX_AltrivonInterface& c) {
  if (HasMatrixType(kDataRouter, TRUE)) return FALSE;
  c.SetFrameID(GetFrameID());
  int summary = 0;
  if (!c.QueryControlCardSummary(summary)) return FALSE;
  for (int position = 0; position < 2; ++position) {
    int present = 0, active = 0, mode = 0, type = 0, fw = 0, fpga = 0;
    // A failed query makes just this position unsuitable; the card in the other one can still
    // qualify the frame.
    if (c.QueryControlCard(position, present, active, mode, type, fw, fpga) && present && fw >= kCombinerFirmware)
      return TRUE;
  }
  return FALSE;
}

// ---- the poll

int CNX_AltrivonFrame::PollConfigured(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  m_strSystemText.Empty();
  if (!c.BeginConfigurationRead()) return -3;
  // The readers write into this object, and the CRC is calculated from what they wrote. These
  // copies are what a failed poll goes back to.
  const int size = GetFrameSize();
  const std::int64_t time = m_nDownloadTime;
  const int flag = m_nConfigured;
  const CString database = m_strDatabaseName;
  const CNX_MatrixManager matrices(*GetConfiguredMatrixManager());
  const CNX_ControlCardManager cards(*GetControlCardManager());
  // Stops at the first reader that fails. The matrices come before the control cards, so their
  // rules are chosen by the firmware of the cards known before this poll.
  const bool read = QueryFrameInfo(c, 0) && UploadMatrices(c, 0) && UploadControlCards(c);
  // Set before the CRC is calculated. It stays 1 when the poll succeeds and returns to its old
  // value when it fails.
  m_nConfigured = 1;
  const WORD crc = CalculateCRC();
  // The calculated CRC is a WORD from 0 to 65535, so -1 cannot match it.
  int frameCRC = -1;
  const bool answered = read && c.QueryConfigurationCRC(frameCRC);
  if (read && answered && frameCRC == crc) return 0;
  SetFrameSize(size);
  m_nDownloadTime = time;
  m_nConfigured = flag;
  m_strDatabaseName = database;
  *GetConfiguredMatrixManager() = matrices;
  *GetControlCardManager() = cards;
  return -3;
}

int CNX_AltrivonFrame::Poll(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  m_strSystemText.Empty();
  if (!c.BeginConfigurationRead()) return -3;
  // The configured side.
  const int size = GetFrameSize();
  const std::int64_t time = m_nDownloadTime;
  const int flag = m_nConfigured;
  const CString database = m_strDatabaseName;
  const CNX_MatrixManager matrices(*GetConfiguredMatrixManager());
  const CNX_ControlCardManager controlCards(*GetControlCardManager());
  const bool read = QueryFrameInfo(c, 0) && UploadMatrices(c, 0) && UploadControlCards(c);
  m_nConfigured = 1;
  const WORD crc = CalculateCRC();
  int frameCRC = -1;
  const bool answered = read && c.QueryConfigurationCRC(frameCRC);
  // Unlike PollConfigured, this goes on after a mismatch, as the detected side and the matrix
  // cards are checked with CRCs of their own.
  if (!read || !answered || frameCRC != crc) {
    SetFrameSize(size);
    m_nDownloadTime = time;
    m_nConfigured = flag;
    m_strDatabaseName = database;
    *GetConfiguredMatrixManager() = matrices;
    // When the frame answered but the CRC differs, the control cards just read are kept while the
    // rest of the configured side goes back. They are restored after a failed read or an
    // unanswered CRC query.
    if (!read || !answered) *GetControlCardManager() = controlCards;
  }
  // The detected side.
  const int detectedSize = GetDetectedFrameSize();
  const CNX_MatrixManager detected(*GetDetectedMatrixManager());
  // Skipped when the configured side could not be read or its CRC query got no answer; a plain CRC
  // mismatch there does not prevent it.
  bool detectedOk = read && answered && QueryFrameInfo(c, 1) && UploadMatrices(c, 1);
  int detectedCRC = -1;
  // The order matters: the CRC is calculated from the matrices that the line above has just
  // loaded. On a mismatch the old ones are put back.
  detectedOk = detectedOk && c.QueryDetectedMatrixCRC(detectedCRC) && detectedCRC == CalculateDetectedCRC();
  if (!detectedOk) {
    SetDetectedFrameSize(detectedSize);
    *GetDetectedMatrixManager() = detected;
  }
  // The matrix cards.
  const CNX_AltrivonMatrixCardManager cards(*GetCardManager());
  const bool cardsRead = UploadCards(c) != 0;
  int cardsCRC = -1;
  const bool cardsAnswered = cardsRead && c.QueryCardCRC(cardsCRC);
  // A mismatch puts the old cards back and the poll goes on; a failed read or an unanswered query
  // also ends it with -3 below.
  if (!cardsAnswered || cardsCRC != CalculateCardsCRC()) *GetCardManager() = cards;
  // Runs after both sides were accepted or restored, so a frame with no configuration starts from
  // its detected matrices. An existing configuration is not overwritten.
  if (GetConfiguredMatrixManager()->GetCount() == 0 && GetDetectedMatrixManager()->GetCount() > 0)
    CopyDetectedToConfigured();
  if (!cardsAnswered) return -3;
  // The tests run from cheap to costly: the model is asked for a data router first, then the frame
  // for its firmware, and the member list is read just from a frame that can have one.
  if (!HasMatrixType(kDataRouter, TRUE) && IsFrameCombinerCapable(c) && !QueryCombinerSystem(c)) return -3;
  return c.EndConfigurationRead() ? 0 : -3;
}

BOOL CNX_AltrivonFrame::CheckHardwareChanges(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  int crc = -1;
  if (!c.QueryDetectedMatrixCRC(crc)) {
    m_nDetectedChange = 0;
    return FALSE;
  }
  // The frame's CRC of its detected matrices is compared with the one calculated from the model,
  // so no matrix has to be read to find a change.
  m_nDetectedChange = crc == CalculateDetectedCRC() ? 2 : 1;
  BOOL changed = FALSE;
  if (!IsControlCardChanged(c, changed)) {
    // No answer gives 0, not known, instead of 1. A change already found in the detected matrices
    // is still reported.
    m_nControlCardChange = 0;
    return m_nDetectedChange == 1;
  }
  m_nControlCardChange = changed ? 1 : 2;
  if (!c.QueryCardCRC(crc))
    m_nCardChange = 0;
  else
    m_nCardChange = crc == CalculateCardsCRC() ? 2 : 1;
  return m_nDetectedChange == 1 || m_nControlCardChange == 1 || m_nCardChange == 1;
}

namespace {

// One setting for the whole program, shared by all frames. While it is null, matrices are copied
// without a question.
CNX_AltrivonFrame::CopyWarning g_copyWarning = nullptr;

}  // namespace

CNX_AltrivonFrame::CopyWarning CNX_AltrivonFrame::SetCopyWarning(CopyWarning fnWarn) {
  // The previous function is returned, so a caller can put it back later.
  const CopyWarning old = g_copyWarning;
  g_copyWarning = fnWarn;
  return old;
}

int CNX_AltrivonFrame::UploadHardwareChanges(CNX_AltrivonInterface& c) {
  c.SetFrameID(GetFrameID());
  // From here on ok links the steps: once one fails, the later reads and the closing command are
  // skipped.
  bool ok = c.BeginConfigurationRead();
  bool detectedChanged = false;
  if (ok && m_nDetectedChange == 1) {
    const int detectedSize = GetDetectedFrameSize();
    const CNX_MatrixManager detected(*GetDetectedMatrixManager());
    int crc = -1;
    // Reads the side again and then checks it against the frame's CRC, which confirms that the
    // transfer was complete. On a failure the copy taken above is put back.
    ok = QueryFrameInfo(c, 1) && UploadMatrices(c, 1) && c.QueryDetectedMatrixCRC(crc) &&
         crc == CalculateDetectedCRC();
    if (!ok) {
      SetDetectedFrameSize(detectedSize);
      *GetDetectedMatrixManager() = detected;
    }
    // Compared with the copy from before the read, so new matrices equal to the old ones, or
    // restored ones, do not count as changed and lead to no copying below.
    detectedChanged = *GetDetectedMatrixManager() != detected;
  }
  if (ok && m_nControlCardChange == 1) {
    const CNX_ControlCardManager cards(*GetControlCardManager());
    // Starts as TRUE so that the step succeeds only when the second check has run and found the
    // updated model equal to the frame.
    BOOL changed = TRUE;
    ok = UpdateControlCards(c) && IsControlCardChanged(c, changed) && !changed;
    if (!ok) *GetControlCardManager() = cards;
  }
  if (ok && m_nCardChange == 1) {
    const CNX_AltrivonMatrixCardManager cards(*GetCardManager());
    int crc = -1;
    ok = UploadCards(c) && c.QueryCardCRC(crc) && crc == CalculateCardsCRC();
    if (!ok) *GetCardManager() = cards;
  }
  if (ok) ok = c.EndConfigurationRead();
  const CNX_ControlCard* first = GetControlCardManager()->GetControlCard(0);
  // Dip-switch mode is assumed unless the card in position 0 is present and in program mode; a
  // missing card therefore counts as dip-switch mode.
  const bool dipSwitchMode = !(first && first->IsPresent() && first->GetProgramMode());
  // An empty detected list is not copied, as it would wipe the configured matrices. A failure in
  // the control card or matrix card step does not prevent the copy, since the detected side has
  // passed its own check by then.
  if (detectedChanged && dipSwitchMode && GetDetectedMatrixManager()->GetCount() > 0) {
    // The question is asked when the preference is on, which is its default, and a warning
    // function is installed. The test for null here is also what allows the call in the next line.
    const BOOL warn = GetEditorContext().GetPreferenceInt("WarnOnMatrixCopy", 1) && g_copyWarning;
    if (!warn || g_copyWarning()) CopyDetectedToConfigured();
  }
  // Cleared after success and failure alike, so another CheckHardwareChanges is needed before this
  // reads anything again.
  SetChangeFlags(0, 0, 0);
  return ok ? 0 : -3;
}

// ---- fixed configurations

void CNX_AltrivonFrame::AddDefaultMatrices() {
  // The configured and the detected side each get a matrix object of their own, because a manager
  // takes over the one added to it.
  for (CNX_MatrixManager* list : {GetConfiguredMatrixManager(), GetDetectedMatrixManager()}) {
    CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(kSdi);
    int in = 0, out = 0;
    // The catalogue gives the dimensions for the size code, and the logical size is set to the
    // same values as the physical one.
    CNX_MatrixSize::LookupCatalogue(43, in, out);
    matrix->GetMatrixSize()->SetSizeCode(43, in, out);
    matrix->GetMatrixSize()->SetLogicalSizeCode(43, in, out);
    auto* component = new CNX_Component;
    component->SetName("Default Comp");
    component->SetLevel(0);
    component->SetInputCount(64);
    component->SetOutputCount(64);
    component->SetSignalType(0);
    matrix->GetComponentManager()->AddComponent(component);
    list->AddMatrix(matrix);
  }
}

void CNX_AltrivonFrame::AddWidebandDefaultCards() {
  // The detected side becomes a copy of the configured one, so the configured matrices and frame
  // size must be set before this is called.
  SetDetectedFrameSize(GetFrameSize());
  *GetDetectedMatrixManager() = *GetConfiguredMatrixManager();
  CNX_AltrivonMatrixCardManager& cards = *GetCardManager();
  // Seven slots are declared and the loop fills the first six; the last gets no card here.
  cards.SetSlotCount(7);
  struct Slot {
    int backPanel;
    const char* backText;
    int cardType;
    int daughterType;
    const char* daughterText;
    // Whether a daughter card sits in each of the four positions. In the fourth entry, {0, 0, 0,
    // 1}, just the last position is occupied.
    int present[4];
  } const slots[6] = {
      {23, "Wideband Input", 1, 26, "Wideband Input Board", {1, 1, 1, 1}},
      {23, "Wideband Input", 1, 26, "Wideband Input Board", {1, 1, 1, 1}},
      {23, "Wideband Input", 1, 59, "Wideband Input Board", {0, 0, 0, 0}},
      {23, "Wideband Input", 1, 41, "Wideband Input Board", {0, 0, 0, 1}},
      {24, "Wideband Output", 0, 76, "Wideband Output Board", {1, 1, 1, 1}},
      {24, "Wideband Output", 0, 95, "Wideband Output Board", {0, 0, 1, 1}},
  };
  for (int i = 0; i < 6; ++i) {
    const Slot& s = slots[i];
    auto* card = new CNX_AltrivonMatrixCard;
    card->SetSlot(i);
    card->SetElevatorType(21);
    card->SetElevatorFlags(21);
    card->SetElevatorDescr("Vertical 8RU/Wideband");
    card->SetBackPanelType(s.backPanel);
    card->SetBackPanelFlags(s.backPanel);
    card->SetBackPanelDescr(s.backText);
    card->SetCardClass(8);
    card->SetCardClassFlags(8);
    card->SetCardClassDescr("Wideband");
    card->SetCardType(s.cardType);
    card->SetCardTypeFlags(s.cardType);
    card->SetCardTypeDescr("Xpoint Board");
    card->SetCardOptionFlags(32);
    card->SetVersion(512);
    card->SetOutputMonCard(1, 41, 28);
    // All four positions are written, empty ones too, with the same type and text and the present
    // value 0.
    for (int d = 0; d < 4; ++d) card->SetDaughterCard(d, s.present[d], s.daughterType, s.daughterText);
    // The manager takes over the card.
    cards.SetCard(i, card);
  }
}
