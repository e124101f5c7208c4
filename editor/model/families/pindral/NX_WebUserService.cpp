#include "editor/model/families/pindral/NX_WebUserService.h"

#include <cstdio>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"

namespace {

CNX_WebUserService* g_pService = nullptr;

}  // namespace

CNX_WebUserService& GetWebUserService() {
  static CNX_NullWebUserService nullService;
  return g_pService != nullptr ? *g_pService : nullService;
}

CNX_WebUserService* SetWebUserService(CNX_WebUserService* pService) {
  CNX_WebUserService* pPrevious = g_pService;
  g_pService = pService;
  return pPrevious;
}

std::unique_ptr<CNX_WebUserServer> BindWebUserServer(LPCTSTR lpszFailure) {
  CNX_WebUserService& service = GetWebUserService();
  if (!service.IsAvailable()) return nullptr;
  std::unique_ptr<CNX_WebUserServer> pServer = service.CreateServer();
  if (!pServer) GetEditorContext().ReportMessage(lpszFailure, CNX_EditorContext::kError);
  return pServer;
}

int WriteWebUserFiles(CNX_WebUserServer& server, LPCTSTR lpszKey, CString& strUserFile) {
  server.SetFrameKey(lpszKey);
  server.WriteUserFile();
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) server.WritePanelFile(n);
  strUserFile = server.GetVistrelFolder() + "/vistrel.bin";
  return ComputeWebUserChecksum(strUserFile);
}

CString FormatDottedAddress(DWORD dw) {
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
              static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  return text;
}

int ComputeWebUserChecksum(LPCTSTR lpszPath) {
  std::FILE* f = lpszPath != nullptr ? std::fopen(lpszPath, "rb") : nullptr;
  if (f == nullptr) return 0;
  CCrc16 crc;
  unsigned char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) crc.UpdateBuffer(buffer, n);
  std::fclose(f);
  return static_cast<int>(crc.GetValue());
}
