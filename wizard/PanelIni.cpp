#include "wizard/PanelIni.h"

#include <algorithm>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Profile.h"
#include "wizard/PanelValues.h"

CString NumberedKey(const char* format, int n) {
  // Most formats are a name and "%d" at the end: the number is appended
  // directly, as printf would write it; anything else goes through Format.
  const std::string_view f(format);
  if (f.size() >= 2 && f.substr(f.size() - 2) == "%d" && f.find('%') == f.size() - 2) {
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    std::string s(f.substr(0, f.size() - 2));
    s.append(digits, end);
    return CString(std::move(s));
  }
  CString s;
  s.Format(format, n);
  return s;
}

const CProfileSnapshot& PanelIni::Snapshot() const {
  if (!m_snapshot) m_snapshot = std::make_shared<CProfileSnapshot>(m_path);
  return *m_snapshot;
}

CString PanelIni::Text(const char* section, const char* key, const char* defaultValue,
                       DWORD size) const {
  if (size == 0) return CString();
  return Snapshot().GetString(section, key, defaultValue, size);
}

CString PanelIni::StoredPath(const char* section, const char* key, const char* defaultValue) const {
  return Snapshot().GetString(section, key, defaultValue);
}

namespace {

// ParsePanelInt of a value as the snapshot holds it (not ended by '\0').
BOOL ParsePanelIntView(std::string_view text, int& value) {
  char small[64];
  if (text.size() < sizeof small) {
    text.copy(small, text.size());
    small[text.size()] = '\0';
    return ParsePanelInt(small, value);
  }
  return ParsePanelInt(std::string(text).c_str(), value);
}

}  // namespace

int PanelIni::Int(const char* section, const char* key, int defaultValue) const {
  int value = defaultValue;
  IntIfPresent(section, key, value);
  return value;
}

int PanelIni::IntIn(const char* section, const char* key, int defaultValue, int lo, int hi) const {
  return std::clamp(Int(section, key, defaultValue), lo, hi);
}

BOOL PanelIni::IntIfPresent(const char* section, const char* key, int& value) const {
  std::string_view text;
  if (!Snapshot().GetValueView(section, key, text) || text.empty()) return FALSE;
  int number = 0;
  value = ParsePanelIntView(text, number) ? number : 0;
  return TRUE;
}

BOOL PanelIni::Has(const char* section, const char* key) const {
  std::string_view value;
  return Snapshot().GetValueView(section, key, value) && !value.empty();
}

void PanelIni::Put(const char* section, const char* key, const char* value) {
  m_snapshot.reset();
  if (m_failed) return;
  if (!WritePrivateProfileString(section, key, value ? value : "", m_path)) m_failed = TRUE;
}

void PanelIni::PutInt(const char* section, const char* key, int value) {
  CString text;
  text.Format("%d", value);
  Put(section, key, text);
}

namespace {

// The number of a list key "<prefix><n><suffix>", or -1 when the name is
// not one (names compare without case; n must be written as "%d" writes it,
// without leading zeros, since only such names are ever looked up).
int ListKeyNumber(const CString& name, const CString& prefix, const CString& suffix) {
  int digits = name.GetLength() - prefix.GetLength() - suffix.GetLength();
  if (digits <= 0) return -1;
  if (name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0) return -1;
  if (name.Right(suffix.GetLength()).CompareNoCase(suffix) != 0) return -1;
  CString number = name.Mid(prefix.GetLength(), digits);
  if ((number[0] == '0' && digits > 1) || digits > 9) return -1;
  int n = 0;
  for (int i = 0; i < digits; ++i) {
    char ch = number[i];
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace

void PanelIni::RemoveListTail(const char* section, const char* prefix, const char* suffix,
                              int last) {
  m_snapshot.reset();
  if (m_failed) return;
  const CString pre(prefix), suf(suffix);
  for (const CString& name : GetPrivateProfileKeyList(section, m_path)) {
    if (ListKeyNumber(name, pre, suf) > last &&
        !WritePrivateProfileString(section, name, nullptr, m_path)) {
      m_failed = TRUE;
      return;
    }
  }
}
