// The file dialogs' tests: the real engine host, the router simulator with
// its device file store (a folder per device id), and the scaled clock.
#pragma once

#include <string>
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

std::string ReadWholeFile(const std::string& path);
// CRC-16/ARC of the bytes, "%X".
std::string CrcHex(const std::string& bytes);
