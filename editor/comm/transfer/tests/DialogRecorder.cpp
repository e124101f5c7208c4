#include "editor/comm/transfer/tests/DialogRecorder.h"

#include "platform/ui/UiMessages.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace devicecomm_test {

namespace {
DialogRecorder* g_current = nullptr;
}

DialogRecorder::DialogRecorder(CDialog& dlg, int controlId) : m_dlg(dlg), m_id(controlId) {
  g_current = this;
  m_timer = ::SetTimer(0, 0, 5, &DialogRecorder::Tick);
}

DialogRecorder::~DialogRecorder() {
  ::KillTimer(0, m_timer);
  g_current = nullptr;
}

void DialogRecorder::Tick(HWND, UINT, UINT_PTR, DWORD) {
  DialogRecorder* r = g_current;
  if (!r) return;
  ++r->ticks;
  if (!r->m_dlg.m_hWnd) return;
  r->Sample();
  if (r->onTick) r->onTick(*r);
}

void DialogRecorder::Sample() {
  if (!m_dlg.m_hWnd) return;
  CString text;
  if (CWnd* item = m_dlg.GetDlgItem(m_id)) item->GetWindowText(text);
  if (texts.empty() || texts.back() != text.GetString()) texts.emplace_back(text.GetString());
}

bool DialogRecorder::Saw(const std::string& text) const {
  for (const auto& t : texts)
    if (t == text) return true;
  return false;
}

bool DialogRecorder::SawContaining(const std::string& fragment) const {
  for (const auto& t : texts)
    if (t.find(fragment) != std::string::npos) return true;
  return false;
}

void DialogRecorder::PressCancel() {
  if (m_dlg.m_hWnd) m_dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace devicecomm_test
