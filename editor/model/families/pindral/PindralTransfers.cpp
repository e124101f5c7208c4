#include "editor/model/families/pindral/PindralTransfers.h"

#include "platform/core/Collections.h"

namespace {

class CNoTransfers : public CPindralTransfers {
 public:
  BOOL FetchDeviceFile(int, int, LPCTSTR, LPCTSTR, LPCTSTR) override { return FALSE; }
  int SendDeviceFile(int, int, LPCTSTR, LPCTSTR, LPCTSTR) override { return kFailed; }
  BOOL WriteNamesFile(LPCTSTR, int) override { return FALSE; }
  void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int) override {
    ids.assign(static_cast<size_t>(addresses.GetSize()), -1);
  }
};

CPindralTransfers*& Installed() {
  static CPindralTransfers* pTransfers = nullptr;
  return pTransfers;
}

}  // namespace

CPindralTransfers& GetPindralTransfers() {
  static CNoTransfers none;
  return Installed() ? *Installed() : none;
}

CPindralTransfers* SetPindralTransfers(CPindralTransfers* pTransfers) {
  CPindralTransfers* pOld = Installed();
  Installed() = pTransfers;
  return pOld;
}
