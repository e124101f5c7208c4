#include "editor/link/SnmpFileHelper.h"

#include <cstdio>
#include <string>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/Profile.h"

namespace {

// At most 259 characters of a value are taken.
constexpr DWORD kValueSize = 260;

// sysDescr, sysLocation, sysContact and sysName go between double quotes
// when they hold a space.
CString Quoted(const CString& text) {
  if (!text.IsEmpty() && text.Find(' ') != -1) return "\"" + text + "\"";
  return text;
}

CString ReadText(const char* path, const char* section, const char* key) {
  char buf[kValueSize] = {};
  GetPrivateProfileString(section, key, "", buf, kValueSize, path);
  return CString(buf);
}

int ReadInt(const char* path, const char* section, const char* key) {
  return static_cast<int>(GetPrivateProfileInt(section, key, 0, path));
}

// The keys "1", "2", ... of a list section, up to the first missing or
// empty one.
template <class Fn>
void ReadList(const char* path, const char* section, Fn fn) {
  for (int n = 1;; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", n);
    const CString value = ReadText(path, section, key);
    if (value.IsEmpty()) return;
    fn(n, value);
  }
}

}  // namespace

CSnmpFileHelper::CSnmpFileHelper() = default;
CSnmpFileHelper::~CSnmpFileHelper() = default;

CString CSnmpFileHelper::FormatFile(const char* lpszFamily) const {
  const CSNMPData& d = m_data;
  CString out;
  auto line = [&out](const CString& text) { out += text + "\r\n"; };
  CString s;
  line(";");
  s.Format("; Configuration Data for Norvex %s SNMP Agent", lpszFamily ? lpszFamily : "");
  line(s);
  line(";");
  line("");
  line("[SNMP Agent]");
  line("Version=" + d.GetAgentVersion());
  s.Format("Port=%d", d.GetPort());
  line(s);
  s.Format("NumWorkerThreads=%d", d.GetNumWorkerThreads());
  line(s);
  s.Format("MonitorWorkerThreads=%d", d.GetMonitorWorkerThreads());
  line(s);
  s.Format("WorkerNotRespondingInterval=%d", d.GetWorkerNotRespondingInterval());
  line(s);
  line("");
  line("[PermittedManagers]");
  if (d.GetAllManagersPermitted() == 0) {
    for (int i = 0; i < d.GetPermittedManagerCount(); ++i) {
      s.Format("%d=%s", i + 1, d.GetPermittedManager(i)->GetAddress().GetString());
      line(s);
    }
  }
  line("");
  line("[mib-2.system]");
  line("sysDescr=" + Quoted(d.GetSysDescr()));
  line("sysObjectID=" + d.GetSysObjectID());
  line("sysLocation=" + Quoted(d.GetSysLocation()));
  line("sysContact=" + Quoted(d.GetSysContact()));
  line("sysName=" + Quoted(d.GetSysName()));
  s.Format("sysServices=%d", d.GetSysServices());
  line(s);
  line("");
  line("[mib-2.snmp]");
  s.Format("snmpEnableAuthenTraps=%d", d.GetEnableAuthenTraps());
  line(s);
  line("");
  line("[v1v2cCommunityTbl]");
  line("; communityName maxAccess(1=notify;2=readOnly;3=readWrite;4=readCreate)");
  if (const CCommunity* c = d.GetReadCommunity()) line("1=" + c->GetName() + " " + CCommunity::GetAccessWord(c->GetAccess()));
  if (const CCommunity* c = d.GetWriteCommunity()) line("2=" + c->GetName() + " " + CCommunity::GetAccessWord(c->GetAccess()));
  line("");
  line("[v1v2cTargetAddrTbl]");
  line("; name address timeout retryCount tagList community version");
  for (int i = 0; i < d.GetTrapAddressCount(); ++i) {
    const CTrapAddress* t = d.GetTrapAddress(i);
    s.Format("%d=t%d %s:%d %d %d %s %s %s", i + 1, i + 1, t->GetAddress().GetString(), t->GetPort(), t->GetTimeout(),
             t->GetRetryCount(), d.GetNotifyTagName(t->GetNotifyTagNumber()).GetString(),
             d.GetCommunityName(t->GetCommunityNumber()).GetString(),
             CSNMPData::GetVersionWord(t->GetVersion()).GetString());
    line(s);
  }
  line("");
  line("[v1v2cNotifyTbl]");
  line("; notifyTag notifyType");
  if (const CNotifyTag* t = d.GetFirstNotifyTag()) line("1=" + t->GetTag() + " " + CNotifyTag::GetTypeWord(t->GetType()));
  if (const CNotifyTag* t = d.GetSecondNotifyTag()) line("2=" + t->GetTag() + " " + CNotifyTag::GetTypeWord(t->GetType()));
  line("");
  line("[VACM]");
  s.Format("Enable=%d", d.GetVacmEnable());
  line(s);
  line("");
  return out;
}

int CSnmpFileHelper::WriteFile(const char* lpszPath, const char* lpszFamily) const {
  if (!lpszPath || !*lpszPath) return -1;
  const CString text = FormatFile(lpszFamily);
  const int rc = CNX_SafeFile::WriteWhole(lpszPath, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return rc == routerdb::kFileOk ? 0 : -1;
}

int CSnmpFileHelper::ReadFile(const char* lpszPath) {
  CSNMPData& d = m_data;
  const char* path = lpszPath ? lpszPath : "";
  d.SetAgentVersion(ReadText(path, "SNMP Agent", "Version"));
  d.SetPort(ReadInt(path, "SNMP Agent", "Port"));
  d.SetNumWorkerThreads(ReadInt(path, "SNMP Agent", "NumWorkerThreads"));
  d.SetMonitorWorkerThreads(ReadInt(path, "SNMP Agent", "MonitorWorkerThreads"));
  d.SetWorkerNotRespondingInterval(ReadInt(path, "SNMP Agent", "WorkerNotRespondingInterval"));

  int managers = 0;
  ReadList(path, "PermittedManagers", [&](int n, const CString& value) {
    d.AddPermittedManager(n, value);
    ++managers;
  });
  d.SetAllManagersPermitted(managers == 0 ? 1 : 0);

  d.SetSysDescr(ReadText(path, "mib-2.system", "sysDescr"));
  d.SetSysObjectID(ReadText(path, "mib-2.system", "sysObjectID"));
  d.SetSysLocation(ReadText(path, "mib-2.system", "sysLocation"));
  d.SetSysContact(ReadText(path, "mib-2.system", "sysContact"));
  d.SetSysName(ReadText(path, "mib-2.system", "sysName"));
  d.SetSysServices(ReadInt(path, "mib-2.system", "sysServices"));
  d.SetEnableAuthenTraps(ReadInt(path, "mib-2.snmp", "snmpEnableAuthenTraps"));

  ReadList(path, "v1v2cCommunityTbl", [&](int n, const CString& value) {
    char name[kValueSize] = {}, access[kValueSize] = {};
    std::sscanf(value.GetString(), "%259s %259s", name, access);
    d.AddCommunity(n, name, access);
  });
  ReadList(path, "v1v2cNotifyTbl", [&](int n, const CString& value) {
    char tag[kValueSize] = {}, type[kValueSize] = {};
    std::sscanf(value.GetString(), "%259s %259s", tag, type);
    d.AddNotifyTag(n, tag, type);
  });
  ReadList(path, "v1v2cTargetAddrTbl", [&](int n, const CString& value) {
    char name[kValueSize] = {}, target[kValueSize] = {}, tag[kValueSize] = {}, community[kValueSize] = {},
         version[kValueSize] = {};
    int timeout = 0, retries = 0;
    std::sscanf(value.GetString(), "%259s %259s %d %d %259s %259s %259s", name, target, &timeout, &retries, tag,
                community, version);
    d.AddTrapTarget(n, target, timeout, retries, tag, community, version);
  });
  d.SetVacmEnable(ReadInt(path, "VACM", "Enable"));
  return 0;
}
