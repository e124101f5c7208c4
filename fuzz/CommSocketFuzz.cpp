// What a socket transaction reads from a master-control frame or panel: the
// first byte's low bit chooses the transfer mode (0 frames, 1 panels), the
// rest arrives as blocks of that mode's size.
#include <cstddef>
#include <cstdint>

#include "editor/link/NX_CommSocket.h"
#include "editor/link/NX_SocketTransaction.h"
#include "editor/link/NX_SocketTransactionOwner.h"

namespace {

class COwner : public CNX_SocketTransactionOwner {
 public:
  explicit COwner(int mode) : m_mode(mode) {}
  CWnd* GetTransactionWindow() override { return nullptr; }
  int GetTransferMode() override { return m_mode; }

 private:
  int m_mode;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  COwner owner(data[0] & 1);
  CNX_SocketTransaction tx;
  tx.SetOwner(&owner);
  CNX_CommSocket socket(&tx);
  const size_t block = static_cast<size_t>(tx.GetBlockSize());
  for (size_t at = 1; at < size; at += block) {
    const size_t n = size - at < block ? size - at : block;
    socket.HandleBlock(data + at, static_cast<int>(n));
  }
  BYTE reply[CNX_SocketTransaction::kReplyBufferSize];
  int length = 0;
  tx.GetReply(reply, &length);
  return 0;
}
