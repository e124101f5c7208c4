// The Altrivon frame's download: the stamp and the configuration CRC that
// tell whether a frame still holds what the editor downloaded, the
// configuration written over the command channel, and the frame's tie-line
// ("Meshline") file.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kDataRouterType = 8;
// Both pointers are shared by all frames in the process and start out null. Download reads a null
// sender as result 0, so the tie-line file then counts as not sent.
CNX_AltrivonFrame::FileSender g_fileSender = nullptr;
const CNX_TieLineSystemLookup* g_tieLineSystems = nullptr;

// Gives the stamp in local time, or an empty string for kNoTime, for a time that cannot be
// converted and for a text that does not fit buf, where strftime returns 0.
CString FormatTime(std::int64_t t, const char* format) {
  if (t == CNX_AltrivonFrame::kNoTime) return CString();
  const std::time_t v = static_cast<std::time_t>(t);
  std::tm local{};
  if (!localtime_r(&v, &local)) return CString();
  char buf[128];
  return std::strftime(buf, sizeof buf, format, &local) ? CString(buf) : CString();
}

int Preference(LPCTSTR key) { return GetEditorContext().GetPreferenceInt(key, 0); }


}  // namespace

// Hands back the former sender so that a caller can put it back afterwards. The pointer is stored
// as it is, so the function must stay callable as long as it is installed.
CNX_AltrivonFrame::FileSender CNX_AltrivonFrame::SetFileSender(FileSender fnSend) {
  const FileSender old = g_fileSender;
  g_fileSender = fnSend;
  return old;
}

const CNX_TieLineSystemLookup* CNX_AltrivonFrame::SetTieLineSystems(const CNX_TieLineSystemLookup* pSystems) {
  const CNX_TieLineSystemLookup* old = g_tieLineSystems;
  g_tieLineSystems = pSystems;
  return old;
}

// This text goes both into CalculateStampCRC and, through SendStamp, to the frame. A change of the
// format changes the CRC of a stamp whose time is the same.
CString CNX_AltrivonFrame::FormatStampTime() const { return FormatTime(m_nDownloadTime, "%m-%d-%Y-%H:%M:%S"); }

CString CNX_AltrivonFrame::FormatStampClock() const { return FormatTime(m_nDownloadTime, "%H:%M:%S"); }

// Feeds type number, time, name and database file in this order; the CRC depends on the order and
// on the exact bytes. The strings go in without terminator or length, so an empty time adds no
// bytes.
WORD CNX_AltrivonFrame::CalculateStampCRC() const {
  CCrc16 crc;
  crc.UpdateDword(static_cast<std::uint32_t>(GetFrameTypeNumber()));
  const CString time = FormatStampTime();
  crc.UpdateBuffer(static_cast<LPCTSTR>(time), static_cast<std::size_t>(time.GetLength()));
  const CString& name = GetStoredFrameName();
  crc.UpdateBuffer(static_cast<LPCTSTR>(name), static_cast<std::size_t>(name.GetLength()));
  // The configuration flag says the stored name is the frame's own.
  const CString database = m_nConfigured ? m_strDatabaseName : CNX_AltrivonInterface::CurrentDatabaseFile();
  crc.UpdateBuffer(static_cast<LPCTSTR>(database), static_cast<std::size_t>(database.GetLength()));
  return static_cast<WORD>(crc.GetValue());
}

// Starts from the stamp's CRC, then takes each matrix followed by its own components, then the
// control cards in positions 0 and 1. Null matrices and components and absent cards add nothing,
// so a card that appears or disappears changes the result.
WORD CNX_AltrivonFrame::CalculateCRC() {
  CCrc16 crc;
  crc.UpdateDword(CalculateStampCRC());
  const CNX_MatrixManager& list = *GetConfiguredMatrixManager();
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_Matrix* m = list.GetMatrix(i);
    if (!m) continue;
    crc.UpdateDword(m->CalculateCRC() & 0xFFFF);
    for (int j = 0; j < m->GetComponentCount(); ++j)
      if (const CNX_Component* c = m->GetComponent(j)) crc.UpdateDword(c->CalculateCRC() & 0xFFFF);
  }
  for (int position = 0; position < 2; ++position) {
    const CNX_ControlCard* card = GetControlCardManager()->GetControlCard(position);
    if (card && card->IsPresent()) crc.UpdateDword(card->ComputeStatusCRC());
  }
  return static_cast<WORD>(crc.GetValue());
}

// Clearing m_nConfigured makes CalculateStampCRC take the current database file, which is the name
// SendStamp sends. CalculateCRC must therefore run after this, not before.
void CNX_AltrivonFrame::StampForDownload() {
  m_nDownloadTime = Preference("UseDownloadTimeStamp") ? static_cast<std::int64_t>(std::time(nullptr))
                                                        : DefaultDownloadTime();
  m_nConfigured = 0;
}

// Sends the four values that CalculateStampCRC covers while the configuration flag is 0. The first
// command that cannot be sent ends the chain.
bool CNX_AltrivonFrame::SendStamp(CNX_AltrivonInterface& c) {
  return c.SetFrameType(0, GetFrameTypeNumber()) && c.SetStampTime(0, FormatStampTime()) &&
         c.SetStampName(0, GetStoredFrameName()) && c.SetStampDatabase(0, CNX_AltrivonInterface::CurrentDatabaseFile());
}

// Deals with the tie lines first, then writes stamp, matrices and card ports and compares CRCs.
// Returns 0 on success, -2 on failure or for another kind of interface, and -3 when the
// configuration went through but the tie-line mode needs Meshline and the frame lacks it.
int CNX_AltrivonFrame::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* c = dynamic_cast<CNX_AltrivonInterface*>(pInterface);
  if (!c) return -2;
  // What an earlier download over this channel met is not this one's.
  c->SetFailedStep(nullptr);
  c->SetFrameID(GetFrameID());
  const BOOL meshline = SupportsMeshline();
  bool tieLinesDone = false;
  // The tie-line file that did not go, and what stopped it.
  CString tieLineStep, tieLineFailure;
  // The tie lines.
  if (HasMatrixType(kDataRouterType, TRUE) || (GetTieLineMode() == 0 && meshline)) {
    c->RequestThreadReport();
    tieLinesDone = true;
  } else if (meshline || Preference("AlwaysCreateTieLineFile")) {
    CString path;
    bool written = false;
    // Modes 1 to 3 produce a file; in any other mode written stays false, and nothing is sent or
    // deleted below.
    if (GetTieLineMode() >= 1 && GetTieLineMode() <= 3) written = WriteTieLineFile(path, TRUE, g_tieLineSystems) != FALSE;
    if (meshline && written && !Preference("NoDownloadTieLineFile")) {
      CString name;
      GetFrameName(name);
      const int result = g_fileSender ? g_fileSender(GetEditorContext().GetPreferenceInt("EditorAddress", -1),
                                                     GetFrameID(), name, path, tieLineFailure)
                                      : 0;
      if (result == 1) tieLinesDone = true;
      if (result == 3) {
        // The fixed text first, what the frame did below it.
        CString text("Thread File Transfer Error!");
        if (!tieLineFailure.IsEmpty()) text += "\n\n" + tieLineFailure;
        GetEditorContext().ReportMessage(text, CNX_EditorContext::kError);
        tieLineStep.Format("sending the tie-line file \"%s\"", std::filesystem::path(static_cast<LPCTSTR>(path))
                                                                    .filename()
                                                                    .string()
                                                                    .c_str());
      } else {
        tieLineFailure.Empty();
      }
    }
    // Comes after the sender has returned, since the sender is given this path. The error code
    // overload keeps a failed removal from throwing, and the download goes on.
    if (written && Preference("DeleteTieLineDLFiles")) {
      std::error_code ec;
      std::filesystem::remove(static_cast<LPCTSTR>(path), ec);
    }
  }
  // Leaves before StampForDownload, so the frame's stamp and configuration flag stay as they were.
  if (Preference("NoDownloadConfig")) return 0;
  // The stamp and the configuration.
  const int savedFlag = m_nConfigured;
  StampForDownload();
  const WORD crc = CalculateCRC();
  // Each step named, so that a failure says where it stopped.
  const char* step = nullptr;
  // Keeps the first failing name. The argument ok is worked out before the call, so it is the &&
  // chain below, not this lambda, that stops later commands from being sent.
  auto run = [&](const char* name, bool ok) {
    if (!ok && step == nullptr) step = name;
    return ok;
  };
  bool configured = run("the start of the configuration", c->BeginConfiguration() == 0) &&
                    run("the start of the configuration write", c->StartConfigurationWrite()) &&
                    run("the stamp", SendStamp(*c)) && run("the matrices", DownloadMatrices(*c) != 0) &&
                    run("the control card ports", DownloadControlCardPorts(*c) != 0);
  // Stays -1 if the query is never reached or fails, and shows as FFFF in the trace.
  int frameCRC = -1;
  configured = configured && run("the configuration CRC query", c->QueryConfigurationCRC(frameCRC));
  if (configured) {
    if (frameCRC == crc) {
      configured = run("the configuration CRC", c->SetConfigurationCRC(crc));
    } else {
      // The control cards may differ from the model's: read them back and
      // try again.
      BOOL changed = FALSE;
      // The frame's CRC is accepted only if the cards really differ, could be read back into the
      // model, and the recalculated CRC then equals the frame's. With 1A2B here and 3C4D in the
      // frame, the recalculation must give 3C4D, and 3C4D is what gets confirmed.
      configured = run("the configuration CRC check", IsControlCardChanged(*c, changed) && changed &&
                                                          UploadControlCards(*c) && CalculateCRC() == frameCRC) &&
                   run("the configuration CRC", c->SetConfigurationCRC(frameCRC));
    }
  }
  if (configured && (!meshline || tieLinesDone)) {
    m_strDatabaseName = CNX_AltrivonInterface::CurrentDatabaseFile().Left(kMaxText);
    if (!meshline && GetTieLineMode() != 0) {
      GetEditorContext().ReportMessage(
          "Unable to download thread configuration because this Altrivon firmware doesn't support Meshline.",
          CNX_EditorContext::kWarning);
      return -3;
    }
    return 0;
  }
  m_nConfigured = savedFlag;
  // Reached with configured true when the CRC was confirmed but the tie lines did not go; no step
  // has been recorded by then.
  if (configured) step = "the tie lines";
  if (configured && !tieLineStep.IsEmpty()) {
    // The pointer refers to tieLineStep's own buffer, so that string must not change until the
    // trace below is written.
    step = tieLineStep.GetString();
    c->NotePeer(tieLineFailure);
  }
  // A frame that answered every query but holds another CRC did nothing
  // wrong on the wire: the two CRCs are what the user needs.
  if (step != nullptr && std::strcmp(step, "the configuration CRC check") == 0 && c->GetPeerAccount().IsEmpty()) {
    CString crcs;
    crcs.Format("the frame holds CRC %04X, the configuration %04X", static_cast<unsigned>(frameCRC & 0xFFFF),
                static_cast<unsigned>(crc));
    c->NotePeer(crcs);
  }
  c->SetFailedStep(step);
  TraceChannel("altrivon", "frame %d: the download failed at %s (CRC %04X, frame's %04X)\n", GetFrameID(),
               step ? step : "an unnamed step", static_cast<unsigned>(crc), static_cast<unsigned>(frameCRC & 0xFFFF));
  return -2;
}
