// The file dialogs' tests: the real engine host, the router simulator with
// its device file store (a folder per device id), and the scaled clock.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/tests/LiveFixture.h"

class DeviceFileTest : public LiveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The simulator (TCP and pty, the store in "store/") and the engine on
  // the link of the settings.
  void Start(const CEngineSettingsRecord& settings);
  // A file of the device in the store.
  void PutDeviceFile(int id, const std::string& name, const std::string& bytes);
  std::string DeviceFile(int id, const std::string& name) const;
  std::string StoreRoot() const { return DbPath("store"); }
  // A local file in the test's folder; its path.
  std::string PutLocalFile(const std::string& name, const std::string& bytes);
  // The bodies (the "@ " and the line ends removed) of the lines the
  // simulator received that begin with the text.
  std::vector<std::string> Bodies(const std::string& prefix) const;
  // The framing of the first received line that begins with the text.
  std::string Framing(const std::string& prefix) const;
};

// Keeps the test's message thread busy in slices of sliceMs real
// milliseconds while it lives, the way a loaded machine holds up the
// editor: the engine's answer to a request and the router lines that follow
// it then come in together, and the lines are served to the windows while
// the request is still waiting for its answer.
class BusyMessageThread {
 public:
  explicit BusyMessageThread(int sliceMs = 40);
  ~BusyMessageThread();
  BusyMessageThread(const BusyMessageThread&) = delete;
  BusyMessageThread& operator=(const BusyMessageThread&) = delete;
  // Slices the message thread served so far.
  int Slices() const { return m_slices.load(); }

 private:
  class CSliceWindow;
  std::unique_ptr<CSliceWindow> m_window;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_slices{0};
  std::thread m_thread;
};

std::string ReadWholeFile(const std::string& path);
// CRC-16/ARC of the bytes, "%X".
std::string CrcHex(const std::string& bytes);
