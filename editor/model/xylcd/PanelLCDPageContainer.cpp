#include "editor/model/xylcd/PanelLCDPageContainer.h"

#include <cstdio>
#include <string>

#include "editor/base/support/StoredRecord.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "platform/ui/Wnd.h"
#include "platform/core/Archive.h"

PanelLCDPageObject* PanelLCDPageContainer::GetPage(int nIndex) {
  if (nIndex < 0 || nIndex >= GetPageCount()) return nullptr;
  return &m_pages[static_cast<std::size_t>(nIndex)];
}

void PanelLCDPageContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_pages.size());
    for (PanelLCDPageObject& page : m_pages) page.Serialize(ar);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelLCDPageContainer", "version")) return;
  // A page is at least four words.
  const int n = ReadCount16(ar, 0xFFFF, "PanelLCDPageContainer", "page count", 8);
  for (int i = 0; i < n; ++i) {
    PanelLCDPageObject page;
    page.Serialize(ar);
    m_pages.push_back(page);
  }
}

// ---- the LCD download

namespace {

constexpr int kAbortButton = 219;
constexpr size_t kChunk = 16;
constexpr int kKeepAliveEvery = 5;

bool IsAlarmKey(const PanelLCDDisplayObject& legend) {
  return legend.code >= PanelLCDDisplayObject::kAlarmFunction &&
         legend.code <= PanelLCDDisplayObject::kParametricFunction;
}

std::string Hex1(int v) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(v));
  return text;
}

std::string LevelPair(int red, int green) {
  char text[8];
  std::snprintf(text, sizeof text, "%01X%01X", static_cast<unsigned>(red) & 0xF, static_cast<unsigned>(green) & 0xF);
  return text;
}

// The per-legend texts the colour and flag lines are cut from.
struct LegendTexts {
  std::string inactive, active, inverse, defaultText;
  void Add(const PanelLCDDisplayObject& legend, int nAutomation) {
    inactive += LevelPair(legend.inactiveRed, legend.inactiveGreen);
    active += LevelPair(legend.activeRed, legend.activeGreen);
    inverse += Hex1(legend.inverseImage);
    defaultText += nAutomation && legend.showText && legend.useDefaultText ? "1" : "0";
  }
};

int ChunkCount(const std::string& text) { return static_cast<int>((text.size() + kChunk - 1) / kChunk); }

// The lines after the pictures, each passed to send(line builder) in
// order; the first failure ends them.
template <class Send>
int SendTrailer(const LegendTexts& texts, std::vector<PanelLCDPageObject>& pages, const LCDPanelSettings& s,
                bool bDefaultText, CPanelInterface& channel, Send send) {
  using Builder = int (CPanelInterface::*)(int, LPCTSTR, WORD&, int);
  auto chunks = [&](const std::string& text, int nPerLegend, Builder builder) {
    for (size_t at = 0; at < text.size(); at += kChunk) {
      const std::string chunk = text.substr(at, kChunk);
      const int n = static_cast<int>(at) / nPerLegend + 1;
      if (send([&](WORD& wSum, int nWhole) { return (channel.*builder)(n, chunk.c_str(), wSum, nWhole); }) != 0)
        return -2;
    }
    return 0;
  };
  if (chunks(texts.inactive, 2, &CPanelInterface::SendLCDInactiveColours) != 0) return -2;
  if (chunks(texts.active, 2, &CPanelInterface::SendLCDActiveColours) != 0) return -2;
  if (chunks(texts.inverse, 1, &CPanelInterface::SendLCDInverseFlags) != 0) return -2;
  if (bDefaultText && chunks(texts.defaultText, 1, &CPanelInterface::SendLCDDefaultTextFlags) != 0) return -2;
  for (size_t p = 0; p < pages.size(); ++p) {
    const auto& legends = pages[p].legends;
    const int m = static_cast<int>(legends.size());
    for (int j = 0; j < m; ++j) {
      if (!IsAlarmKey(legends[static_cast<size_t>(j)])) continue;
      const std::string digits =
          LevelPair(legends[static_cast<size_t>(j)].alarmRed, legends[static_cast<size_t>(j)].alarmGreen);
      const int n = static_cast<int>(p) * m + j + 1;
      if (send([&](WORD& wSum, int nWhole) { return channel.SendLCDAlarmColours(n, digits.c_str(), wSum, nWhole); }) !=
          0)
        return -2;
    }
  }
  if (send([&](WORD& wSum, int nWhole) { return channel.SendLCDContrast(s.contrast, wSum, nWhole); }) != 0) return -2;
  if (send([&](WORD& wSum, int nWhole) {
        return channel.SendLCDAuxKey(1, s.aux1Brightness, s.aux1Background, wSum, nWhole);
      }) != 0)
    return -2;
  if (send([&](WORD& wSum, int nWhole) {
        return channel.SendLCDAuxKey(2, s.aux2Brightness, s.aux2Background, wSum, nWhole);
      }) != 0)
    return -2;
  return 0;
}

// The progress window's "Abort" button, enabled again when the download
// ends, whatever way it ends.
class AbortButtonOff {
 public:
  explicit AbortButtonOff(CPanelInterface& channel) : m_channel(channel) { Enable(FALSE); }
  ~AbortButtonOff() { Enable(TRUE); }

 private:
  void Enable(BOOL bEnable) {
    CWnd* pNotify = m_channel.GetNotifyWindow();
    if (!pNotify || !pNotify->GetSafeHwnd()) return;
    if (CWnd* pAbort = pNotify->GetDlgItem(kAbortButton)) pAbort->EnableWindow(bEnable);
  }
  CPanelInterface& m_channel;
};

void Progress(CPanelInterface& channel) { channel.NotifyCommandSent(); }

}  // namespace

int PanelLCDPageContainer::BuildDownloadCommands(const CNX_LCDKeySource& keys, CPanelInterface& channel,
                                                 const LCDPanelSettings& s) {
  LegendTexts texts;
  for (PanelLCDPageObject& page : m_pages) {
    const int m = static_cast<int>(page.legends.size());
    const int nPage = static_cast<int>(&page - m_pages.data());
    for (int j = 0; j < m; ++j) {
      PanelLCDDisplayObject& legend = page.legends[static_cast<size_t>(j)];
      legend.CreateImageBitmap();
      legend.RefreshDefaults(keys);
      legend.ComposeImage(keys);
      texts.Add(legend, s.automation);
      const int nResult = page.SendLegendImage(j, nPage * m + j + 1, channel);
      legend.DeleteImageBitmap();
      if (nResult != 0) return -2;
    }
  }
  return SendTrailer(texts, m_pages, s, true, channel, [](auto&& line) {
    WORD wSum = 0;
    return line(wSum, 0);
  });
}

int PanelLCDPageContainer::DownloadToPanel(const CNX_LCDKeySource& keys, CPanelInterface& channel,
                                           const LCDPanelSettings& s) {
  AbortButtonOff abortOff(channel);
  Progress(channel);
  if (channel.SendGeneralQuery() != 0 || channel.SendCloseLCDDownload() != 0) return -2;
  Progress(channel);
  PanelLCDPageObject::Credit credit;
  credit.nCredit = channel.WaitForAckValue();
  if (credit.nCredit <= 0) return -2;
  Progress(channel);

  LegendTexts texts;
  int nLegends = 0;
  for (PanelLCDPageObject& page : m_pages) {
    const int m = static_cast<int>(page.legends.size());
    const int nPage = static_cast<int>(&page - m_pages.data());
    for (int j = 0; j < m; ++j) {
      PanelLCDDisplayObject& legend = page.legends[static_cast<size_t>(j)];
      legend.CreateImageBitmap();
      legend.RefreshDefaults(keys);
      legend.ComposeImage(keys);
      texts.Add(legend, 0);
      const int nResult = page.SendLegendImageCredited(j, nPage * m + j + 1, channel, credit);
      legend.DeleteImageBitmap();
      if (nResult != 0) return -2;
      Progress(channel);
      if (++nLegends % kKeepAliveEvery == 0) channel.SendStatusRequest();
    }
  }
  if (!credit.Renew(channel)) return -2;
  const int nTrailer = SendTrailer(texts, m_pages, s, false, channel, [&](auto&& line) {
    if (line(credit.wSum, 1) != 0) return -2;
    Progress(channel);
    ++credit.nSent;
    return credit.Renew(channel) ? 0 : -2;
  });
  if (nTrailer != 0) return -2;
  if (channel.SendConfigurationQuery(credit.wSum) != 0) return -2;
  const int nAnswer = channel.WaitForAckValue();
  return nAnswer == static_cast<int>(credit.wSum) ? 0 : -2;
}

int PanelLCDPageContainer::CountDownloadSteps() const {
  LegendTexts texts;
  int nLegends = 0, nAlarms = 0;
  for (const PanelLCDPageObject& page : m_pages) {
    for (const PanelLCDDisplayObject& legend : page.legends) {
      texts.Add(legend, 0);
      ++nLegends;
      if (IsAlarmKey(legend)) ++nAlarms;
    }
  }
  return nLegends + ChunkCount(texts.inactive) + ChunkCount(texts.active) + ChunkCount(texts.inverse) + nAlarms + 9;
}
