// CSnmpFileHelper: the SNMP agent's configuration file (ini layout, CR LF
// line ends) written from a device's CSNMPData before a download and read
// back after the device's file was fetched. Downloads write "morvessa.xnv"
// (family word "Morvessa", also for Pindral gateways) or "stravel.xnv"
// ("Stravel") into the open database's folder.
#pragma once

#include "editor/link/SNMPData.h"

class CSnmpFileHelper {
 public:
  CSnmpFileHelper();
  virtual ~CSnmpFileHelper();
  CSnmpFileHelper(const CSnmpFileHelper&) = delete;
  CSnmpFileHelper& operator=(const CSnmpFileHelper&) = delete;

  CSNMPData* GetData() { return &m_data; }
  void SetData(const CSNMPData& data) { m_data = data; }

  // The file's text for the held data (the lines WriteFile writes).
  CString FormatFile(const char* lpszFamily) const;
  // Writes the file through a temporary file that replaces the target only
  // when complete: 0, or -1 when the file cannot be created or written (the
  // old file, if any, stays).
  int WriteFile(const char* lpszPath, const char* lpszFamily) const;
  // Reads the file into the held data, adding to its lists (use a new
  // helper); a missing file gives empty texts, zeros and "all managers
  // permitted". Returns 0.
  int ReadFile(const char* lpszPath);

 private:
  CSNMPData m_data;
};
