// What the editor reads from a master-control frame and panel. The first
// byte chooses the reader:
//   even: a frame's reply to a read: the next bytes give the read code (an
//         index into the codes the image knows) and three selectors, the
//         rest is the reply as received; an accepted reply is decoded into
//         the configuration image;
//   odd:  a panel's replies to an operation (the second byte picks it),
//         split at every newline, fed to the exchange in turn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"

namespace {

// An exchange whose packets always go out (no channel, no window).
class CFuzzPanelExchange : public CNX_MasterControlPanelDnldManager {
 protected:
  bool Deliver(BYTE*) override { return true; }
};

std::vector<int> ReadCodes() {
  std::vector<int> codes;
  for (int code = 200; code <= 358; ++code)
    if (CNX_MasterControlCfgDnldManager::WriteCodeOf(code) >= 0) codes.push_back(code);
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if ((data[0] & 1) == 0) {
    static const std::vector<int> codes = ReadCodes();
    if (size < 5) return 0;
    const int code = codes[data[1] % codes.size()];
    const int a = data[2] % 20, b = data[3] % 40, c = data[4] % 8;
    const uint8_t* reply = data + 5;
    const int length = static_cast<int>(size - 5 > 4096 ? 4096 : size - 5);
    const int record = CNX_MasterControlCfgDnldManager::CheckReply(reply, length, 'R', code);
    CNX_MasterControlCfgDnldManager manager;
    if (record >= 0) {
      std::vector<BYTE> bytes(reply + 12, reply + 12 + record);
      bytes.resize(CNX_MasterControlCfgDnldManager::kWorkBufferSize, 0);
      manager.DecodeRecord(code, a, b, c, bytes.data(), record);
    }
    // Whatever the check said, a record of the reply's bytes is decoded too.
    std::vector<BYTE> raw(reply, reply + length);
    raw.resize(CNX_MasterControlCfgDnldManager::kWorkBufferSize, 0);
    manager.DecodeRecord(code, a, b, c, raw.data(), length < 241 ? length : 241);
    return 0;
  }
  CFuzzPanelExchange exchange;
  McNetworkEntry entry{};
  entry.address = 0x0100007F;
  exchange.SetPanelNetworkEntry(entry);
  switch (data[1] % 4) {
    case 0: exchange.SetPanelIdentity(); break;
    case 1: exchange.AddAssignedFrame(); break;
    case 2: exchange.RemoveAssignedFrame(); break;
    default: exchange.ReadAssignedFrames(); break;
  }
  size_t start = 2;
  for (size_t i = 2; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      exchange.OnReply(data + start, static_cast<int>(i - start));
      start = i + 1;
    }
  }
  McAssignedFrame frames[16];
  exchange.GetEntries(frames);
  return 0;
}
