#include "editor/comm/transfer/tests/DeviceFileFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "comms/Crc16.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/Wnd.h"
#include "platform/win/Messages.h"

// A hidden window of the message thread that spends each slice it is sent.
class BusyMessageThread::CSliceWindow : public CWnd {
 public:
  static constexpr UINT kSlice = WM_USER + 0x2F1;
  CSliceWindow(int sliceMs, std::atomic<int>& slices) : m_sliceMs(sliceMs), m_slices(slices) {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "busy", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CSliceWindow() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != kSlice) return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    ::usleep(static_cast<useconds_t>(m_sliceMs) * 1000);
    ++m_slices;
    *pResult = 1;
    return TRUE;
  }

 private:
  int m_sliceMs;
  std::atomic<int>& m_slices;
};

BusyMessageThread::BusyMessageThread(int sliceMs)
    : m_window(std::make_unique<CSliceWindow>(sliceMs, m_slices)) {
  const HWND hwnd = m_window->GetSafeHwnd();
  // A send from another thread is served by the message thread wherever
  // it serves sent messages: in its loop and inside its own waits on the
  // engine. The next slice is asked for as soon as one is spent.
  m_thread = std::thread([this, hwnd] {
    while (!m_stop.load()) {
      DWORD_PTR result = 0;
      ::SendMessageTimeout(hwnd, CSliceWindow::kSlice, 0, 0, SMTO_NORMAL, 200, &result);
    }
  });
}

BusyMessageThread::~BusyMessageThread() {
  m_stop = true;
  // A slice asked for last is given up after its time-out.
  m_thread.join();
  m_window.reset();
}

void DeviceFileTest::SetUp() {
  LiveTest::SetUp();
  // Half speed, not a quarter: a fetch's ten seconds between replies are
  // then five real ones, room enough for a loaded machine.
  SetTimeScale(0.5);
  ::mkdir(StoreRoot().c_str(), 0755);
}

void DeviceFileTest::TearDown() {
  for (const char* key : {"TxPacketSize", "TxInterval", "FrameReadyInterval", "CRCTimeout"})
    WriteProfileString("XYFTP", key, nullptr);
  WriteProfileString("Preferences", "EditorAddress", nullptr);
  LiveTest::TearDown();
}

void DeviceFileTest::Start(const CEngineSettingsRecord& settings) {
  StartSim({"--tcp", "0", "--pty", "--files", StoreRoot()});
  AttachWith(settings);
}

void DeviceFileTest::PutDeviceFile(int id, const std::string& name, const std::string& bytes) {
  char folder[16];
  std::snprintf(folder, sizeof folder, "/%X", id);
  std::string path = StoreRoot() + folder;
  ::mkdir(path.c_str(), 0755);
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    ::mkdir((path + "/" + name.substr(0, slash)).c_str(), 0755);
  std::ofstream(path + "/" + name, std::ios::binary) << bytes;
}

std::string DeviceFileTest::DeviceFile(int id, const std::string& name) const {
  char folder[16];
  std::snprintf(folder, sizeof folder, "/%X/", id);
  return ReadWholeFile(StoreRoot() + folder + name);
}

std::string DeviceFileTest::PutLocalFile(const std::string& name, const std::string& bytes) {
  const std::string path = DbPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<std::string> DeviceFileTest::Bodies(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : m_sim.Log()) {
    if (l.dir != "RX") continue;
    std::string b = l.bytes;
    if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
    while (!b.empty() && (b.back() == '\r' || b.back() == '\n')) b.pop_back();
    if (!b.empty() && b.compare(0, prefix.size(), prefix) == 0) out.push_back(b);
  }
  return out;
}

std::string DeviceFileTest::Framing(const std::string& prefix) const {
  for (const auto& l : m_sim.Log())
    if (l.dir == "RX" && l.bytes.compare(0, prefix.size() + 2, "@ " + prefix) == 0) return l.framing;
  return {};
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CrcHex(const std::string& bytes) {
  CCrc16 crc;
  char text[8];
  std::snprintf(text, sizeof text, "%X", crc.UpdateBuffer(bytes.data(), bytes.size()) & 0xFFFF);
  return text;
}
