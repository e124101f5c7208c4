/*
 * Writes routed database files, unpacks status messages and drives client programs for the tests.
 * A client is used in order: Start launches the process and stores the window's handle text in
 * hwnd, then the salvo and live calls put that handle into each text command. Eventually bridges
 * the gap between a command and an effect that shows up later.
 */
#include "engine/tests/SalvoSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"

namespace salvotest {

void MakeRoutedDatabase(const std::string& path, int n, int levels, const char* ipAddress) {
  CRouterImage image;
  CNXBitFlag mask;
  for (int k = 0; k < levels; ++k) {
    image.SetPhysicalSourceCount(k, n);
    image.SetPhysicalDestinationCount(k, n);
    mask.SetBit(k);
  }
  image.SetLevelEnableMask(mask);
  image.SetLogicalSourceCount(n);
  image.SetLogicalDestinationCount(n);
  CEngineSettingsRecord settings;
  for (int k = 0; k < engine::kLevels; ++k) settings.levelEnables[k] = k < levels ? 1 : 0;
  if (ipAddress) {
    settings.connectionType = engine::kConnIp;
    // Copies at most one byte less than the field holds, so a longer address is cut and the last
    // byte keeps the value the record had before.
    std::strncpy(settings.ipAddresses[0], ipAddress, sizeof settings.ipAddresses[0] - 1);
    settings.ipCount = 1;
  }
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for a
  // fatal failure itself.
  ASSERT_EQ(CNX_DatabaseFile::Write(path.c_str(), image, settings), 0);
}

std::ostream& operator<<(std::ostream& os, const Status& s) {
  return os << "{dst " << s.destination << " level " << s.level << " flags " << s.flags << " src " << s.source
            << "}";
}

Status UnpackStatus(WPARAM wParam, LPARAM lParam) {
  const auto v = static_cast<uint32_t>(lParam);
  Status s;
  s.destination = static_cast<int>(wParam);
  s.level = static_cast<int>(v & 0xFF);
  s.flags = static_cast<int>((v >> 8) & 0xFF);
  // The cast through int16_t restores the sign: an lParam of 0xFFFF0102 gives source -1, flags 1
  // and level 2.
  s.source = static_cast<int16_t>(v >> 16);
  return s;
}

bool Eventually(const std::function<bool()>& cond, int timeoutMs) {
  // The condition is tested before the time, so it runs at least once even with a timeout of 0.
  // Only the sleeps are counted: with 25 it is tested at 0, 10, 20 and 30, and a slow condition
  // makes the wait longer.
  for (int waited = 0;; waited += 10) {
    if (cond()) return true;
    if (waited >= timeoutMs) return false;
    usleep(10000);
  }
}

bool Client::Start() {
  if (!proc.Start()) return false;
  hwnd = proc.Call("window");
  return !hwnd.empty() && hwnd != "<no answer>";
}

std::string Client::Salvo(const std::string& call, const std::string& args) {
  return proc.Call("salvo " + call + " " + hwnd + (args.empty() ? "" : " " + args));
}

int Client::SalvoInt(const std::string& call, const std::string& args) {
  return proc.CallInt("salvo " + call + " " + hwnd + (args.empty() ? "" : " " + args));
}

std::string Client::Live(const std::string& call, const std::string& args) {
  return proc.Call("live " + call + " " + hwnd + (args.empty() ? "" : " " + args));
}

int Client::LiveInt(const std::string& call, const std::string& args) {
  return proc.CallInt("live " + call + " " + hwnd + (args.empty() ? "" : " " + args));
}

}  // namespace salvotest
