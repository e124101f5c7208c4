// The key-cap pages of the panel classes: the key-cap drawing every layout
// shares and each panel's own layout (positions in page units: 0.001 inch,
// y growing upwards).
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/LFontPicker.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_KeyCapJob.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/XYControlPanel.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace {

// One key cap of a page: the key, its cell and, for the layouts that give
// it, its legend.
struct Cap {
  ButtonFunctionTriple key;
  CRect cell;
  CString text;
};

enum class Fit {
  kCaptionSplit,  // the key's caption with its first blank made a line break
  kCaption,       // the key's caption as it is
  kGivenText,     // the cap's own text (drawn as given)
};

// The common page: title, one font fitted over every legend, then the caps.
// Both passes stop when the job is aborted.
void PrintCaps(const CControlPanel& panel, CNX_KeyCapJob* pJob, CDC* pDC, const std::vector<Cap>& caps, Fit fit) {
  CString title;
  title.Format("Panel Name: %s", panel.GetPanelName());
  pJob->DrawPanelTitle(pDC, title);
  CNX_ButtonInitializer initializer;
  initializer.SetColorTable(pJob->GetButtonColors());
  CLFontPicker picker(pDC);
  picker.SetPumpMessages(true);
  picker.SetFitRect(CNX_KeyCapJob::LegendRect());
  picker.SetStartHeight(CNX_KeyCapJob::kStartHeight);
  LOGFONT lf{};
  pJob->GetHardPanelFont(lf);
  picker.SetLogFont(&lf);
  for (const Cap& cap : caps) {
    if (pJob->IsAborted()) break;
    CString legend = cap.text;
    if (fit != Fit::kGivenText) {
      initializer.GetCaption(CNX_ButtonDefinition(cap.key.code, cap.key.arg1, cap.key.arg2), legend);
      if (fit == Fit::kCaptionSplit) legend = CControlPanel::SplitAtFirstBlank(legend);
    }
    picker.FitText(legend);
  }
  picker.SelectFittedFont();
  for (const Cap& cap : caps) {
    if (pJob->IsAborted()) break;
    panel.DrawKeyCap(cap.key, pJob, initializer, pDC, cap.cell,
                     fit == Fit::kGivenText ? cap.text.GetString() : nullptr);
  }
  picker.Release();
}

CRect CellAt(int left, int top) { return CNX_KeyCapCursor(left, top).Cell(); }

ButtonFunctionTriple TripleOf(const CNX_ButtonDefinition* key) {
  ButtonFunctionTriple t{};
  if (key) key->GetFunction(t.code, t.arg1, t.arg2);
  return t;
}

}  // namespace

CString CControlPanel::SplitAtFirstBlank(const CString& text) {
  if (text.GetLength() > 253) return text;
  const int blank = text.Find(' ');
  if (blank < 0) return text;
  return text.Left(blank) + "\r\n" + text.Mid(blank + 1);
}

void CControlPanel::DrawKeyCap(const ButtonFunctionTriple& key, CNX_KeyCapJob* pJob,
                               const CNX_ButtonInitializer& initializer, CDC* pDC, const RECT& cell,
                               LPCTSTR lpszText) const {
  if (!pDC || !pJob) return;
  const CNX_ButtonDefinition definition(key.code, key.arg1, key.arg2);
  const CNX_ButtonColor* colors = pJob->GetButtonColors();
  const int saved = pDC->SaveDC();
  CBrush brush;
  if (colors && colors->UseColorsForKeyCaps()) {
    brush.CreateSolidBrush(colors->GetKeyColor(key.code));
    pDC->SelectObject(&brush);
    pDC->SetBkColor(colors->GetKeyColor(key.code));
    pDC->SetTextColor(colors->GetTextColor(key.code));
  } else {
    pDC->SelectStockObject(NULL_BRUSH);
  }
  pJob->DrawKeyOutline(pDC, CRect(cell));
  const bool given = lpszText && *lpszText;
  CString legend = given ? CString(lpszText) : CString();
  if (!given) {
    initializer.GetCaption(definition, legend);
    const int alarm = key.code == 30 || key.code == 31 ? key.arg1 : key.code == 32 ? key.arg2 : -1;
    if (alarm >= 0)
      if (const CNX_Alarm* a = GetAlarmsManager()->FindAlarm(alarm)) legend = a->GetName();
    if (key.code == 33)
      if (const CNX_Parametric* rule = GetParametricManager()->FindParametric(key.arg1)) legend = rule->GetName();
    if (key.code != 16) legend = SplitAtFirstBlank(legend);
  }
  pDC->SetBkMode(TRANSPARENT);
  pJob->DrawCenteredText(pDC, CRect(cell), legend);
  pDC->RestoreDC(saved);
}

// ---------------------------------------------------------------- 16x1 SBA

void CNX_16x1SBA::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  std::vector<Cap> caps;
  // Auxiliary keys 0 and 1 in the first column, 2 and 3 in the second.
  for (int k = 0; k < 4; ++k)
    caps.push_back({TripleOf(GetButtonDefinition(0, k)), CellAt(k < 2 ? 100 : 740, k % 2 ? 6020 : 6500), {}});
  for (int k = 0; k < GetBankKeyCount(1); ++k)
    caps.push_back({TripleOf(GetButtonDefinition(1, k)), CellAt(1380 + 480 * k, 6020), {}});
  PrintCaps(*this, pJob, pDC, caps, Fit::kCaptionSplit);
}

// ---------------------------------------------------------------- 12x2

void CNX_HD12x2Panel::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  std::vector<Cap> caps;
  for (int k = 0; k < 4; ++k)
    caps.push_back({TripleOf(GetButtonDefinition(0, k)), CellAt(k < 2 ? 100 : 740, k % 2 ? 6020 : 6500), {}});
  for (int k = 0; k < GetBankKeyCount(1); ++k)
    caps.push_back({TripleOf(GetButtonDefinition(1, k)), CellAt(1380 + 480 * (k % 12), k < 12 ? 6500 : 6020), {}});
  PrintCaps(*this, pJob, pDC, caps, Fit::kCaptionSplit);
}

// ---------------------------------------------------------------- Vestra ABA

void CNX_VestraABAPanel::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  std::vector<Cap> caps;
  // Cells of 600 units: the digits in a 3 x 3 block with 9 under its middle
  // column, the four letters in a column to the right.
  auto cell = [](int left, int top) { return CRect(left, top, left + 600, top - 600); };
  for (int i = 0; i < 9; ++i) caps.push_back({GetKeypadKeyFunction(i), cell(100 + 690 * (i % 3), 6500 - 690 * (i / 3)), {}});
  caps.push_back({GetKeypadKeyFunction(9), cell(790, 4430), {}});
  for (int i = 0; i < 4; ++i) caps.push_back({GetKeypadKeyFunction(10 + i), cell(2170, 6500 - 690 * i), {}});
  PrintCaps(*this, pJob, pDC, caps, Fit::kCaption);
}

// ---------------------------------------------------------------- XY

void CXYControlPanel::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  if (LoadPhysicalPanel(physical) != 1) return;
  std::vector<Cap> caps;
  const int model = GetPanelModel();
  for (int bank = 0; bank < CNXPhysicalPanel::kBanks; ++bank)
    for (int k = 0; k < CNXPhysicalPanel::GetKeyCapCount(model, bank); ++k) {
      if (!CNXPhysicalPanel::IsKeyCapPosition(model, bank, k)) continue;
      const CNXPhysicalPanel::KeyCapRect r = CNXPhysicalPanel::GetKeyCapRect(model, bank, k);
      caps.push_back({physical.GetKey(bank, k), CRect(r.left, r.top, r.right, r.bottom), {}});
    }
  PrintCaps(*this, pJob, pDC, caps, Fit::kCaptionSplit);
}

// ---------------------------------------------------------------- ABA panels

CString CNX_ABAPanel::GetKeyCapCaption(const ButtonFunctionTriple& key, int nWindow) const {
  CString caption;
  if (key.code != 22 || nWindow < 0) {
    CNX_ButtonDefinition(key.code, key.arg1, key.arg2).GetDisplayText(caption);
    return caption;
  }
  // A Window Select key shows its window on the first page and, when there
  // are more, on the second.
  const CNX_EditorContext& ctx = GetEditorContext();
  const CNX_PageManager* pages = &m_pages;
  const int shown = pages->GetCount() > 1 ? 2 : 1;
  POSITION pos = pages->GetHeadPosition();
  for (int p = 0; p < shown && pos; ++p) {
    const CNX_PageDefinition* page = pages->GetNext(pos);
    const CNX_WindowDefinition* window =
        page && nWindow < page->GetWindowCount() ? page->GetWindow(nWindow) : nullptr;
    if (!window) continue;
    CString name;
    switch (window->GetKind()) {
      case CNX_WindowDefinition::kSource: {
        const int level = static_cast<const CNX_SourceWindowDefinition*>(window)->GetEffectiveLevel();
        if (level >= 0 && level < 32 && (ctx.GetLevelEnables() & (1u << level)) && ctx.GetLevelName(level, name))
          caption += name;
        if (p == 0 && shown == 2) caption += "\n\r";
        break;
      }
      case CNX_WindowDefinition::kXYDestination:
        if (p == 0) caption += "Dest";
        break;
      case CNX_WindowDefinition::kSingleBus:
        if (p == 0 && ctx.GetDestinationName(static_cast<const CNX_SingleBusWindowDefinition*>(window)->GetDestination(), name))
          caption += name;
        break;
      default: caption += " "; break;
    }
  }
  return caption;
}

namespace {

// The caps of an ABA panel's keys, captions given.
Cap CaptionedCap(const CNX_ABAPanel& panel, const ButtonFunctionTriple& key, const CNX_KeyCapCursor& at, int nWindow) {
  return Cap{key, at.Cell(), panel.GetKeyCapCaption(key, nWindow)};
}

}  // namespace

void CNX_ABAPanel::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  // Each cap is drawn at the cursor, which then steps on to the next place;
  // the moves between the groups start from there.
  std::vector<Cap> caps;
  CNX_KeyCapCursor at(100, 6020);
  for (int f = 0; f < 2; ++f) {
    caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(f), at, -1));
    at.Move(0, -480);
  }
  at.Move(660, 480);
  for (int w = 0; w < GetPairedKeyCount(); ++w) {
    if (w > 0) at.Move(180, 0);
    for (int half = 0; half < 2; ++half) {
      caps.push_back(CaptionedCap(*this, GetPairedKeyDefinition(w, half), at, w));
      at.Move(480, 0);
    }
  }
  at.Move(180, 480);
  for (int k = 0; k < GetKeyCount(); ++k) {
    caps.push_back(CaptionedCap(*this, GetKeyDefinition(k), at, -1));
    // A full row of 8 goes back to its start, one row lower.
    if (k % 8 == 7 && k + 1 < GetKeyCount()) at.Move(-3360, -480);
    else at.Move(480, 0);
  }
  at.Move(180, 480);
  for (int f = 2; f < 4; ++f) {
    caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(f), at, -1));
    at.Move(0, -480);
  }
  PrintCaps(*this, pJob, pDC, caps, Fit::kGivenText);
}

void CNX_2RUABAPanel::PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
  if (!pJob || !pDC) return;
  // Every group is placed from the start cell; within a group the cursor
  // moves from the cap drawn last to the next.
  std::vector<Cap> caps;
  const CNX_KeyCapCursor start(100, 6500 - 1440);
  CNX_KeyCapCursor at(start);
  for (int w = 0; w < GetPairedKeyCount(); ++w) {
    if (w == 1) at.Move(1440, 0);
    else if (w > 1) at.Move(-960, -480);
    caps.push_back(CaptionedCap(*this, GetPairedKeyDefinition(w, 0), at, w));
    at.Move(480, 0);
    caps.push_back(CaptionedCap(*this, GetPairedKeyDefinition(w, 1), at, w));
  }
  at.MoveTo(start.X() + 2580, start.Y() - 960);
  caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(0), at, -1));
  at.Move(0, -480);
  caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(1), at, -1));
  // Block A in rows of 9, block B in rows of 3.
  struct Block {
    int first, last, dx, columns;
  };
  for (const Block& b : {Block{0, 36, 3240, 9}, Block{36, 48, 7860, 3}}) {
    at.MoveTo(start.X() + b.dx, start.Y());
    for (int k = b.first; k < b.last && k < GetKeyCount(); ++k) {
      if (k > b.first) {
        if ((k - b.first) % b.columns == 0) at.Move(-480 * (b.columns - 1), -480);
        else at.Move(480, 0);
      }
      caps.push_back(CaptionedCap(*this, GetKeyDefinition(k), at, -1));
    }
  }
  at.MoveTo(start.X() + 9600, start.Y() - 480);
  caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(2), at, -1));
  at.Move(0, -480);
  caps.push_back(CaptionedCap(*this, GetFixedKeyDefinition(3), at, -1));
  PrintCaps(*this, pJob, pDC, caps, Fit::kGivenText);
}
