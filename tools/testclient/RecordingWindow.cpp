#include "tools/testclient/RecordingWindow.h"

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

CRecordingWindow::CRecordingWindow() { CreateHandle(true); }

CRecordingWindow::~CRecordingWindow() { DestroyHandle(); }

LRESULT CRecordingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  RecordedMessage m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  if (message >= WM_REGISTERED_FIRST) {
    char name[128];
    if (GetRegisteredMessageName(message, name, sizeof name) > 0) m.name = name;
  } else if (message == WM_COPYDATA && lParam) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    m.dataKind = cds->dwData;
    const auto* p = static_cast<const uint8_t*>(cds->lpData);
    if (p && cds->cbData) m.data.assign(p, p + cds->cbData);
    m.lParam = 0;  // the pointer means nothing after the call
  }
  const bool ping = m.name == engine::kMsgPing;
  m_messages.push_back(std::move(m));
  if (ping) {
    if (m_answerPings) AnswerEnginePing(m_hWnd);
    return 1;
  }
  return message == WM_COPYDATA ? 1 : 0;
}

std::vector<RecordedMessage> CRecordingWindow::Named(const std::string& name) const {
  std::vector<RecordedMessage> out;
  for (const auto& m : m_messages)
    if (m.name == name) out.push_back(m);
  return out;
}

std::string CRecordingWindow::Summary() const {
  std::string s;
  for (const auto& m : m_messages) {
    if (m.name.empty() || m.name == engine::kMsgPing) continue;
    if (!s.empty()) s += ',';
    s += m.name + ":" + std::to_string(static_cast<long long>(m.wParam)) + ":" +
         std::to_string(static_cast<long long>(m.lParam));
  }
  return s;
}

bool CRecordingWindow::WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
  if (pred()) return true;
  return WaitServingMessages(pred, timeoutMs, WAIT_PUMP_ALL) != FALSE;
}

bool CRecordingWindow::WaitForNamed(const std::string& name, size_t count, DWORD timeoutMs) {
  return WaitFor([&] { return Named(name).size() >= count; }, timeoutMs);
}
