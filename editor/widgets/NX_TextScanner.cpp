#include "editor/widgets/NX_TextScanner.h"

#include <cctype>
#include <string>

namespace {

// The cursor of the program-wide scanner.
const char* g_pScanCursor = nullptr;

int Compare(const char* text, const char* keyword, bool ignoreCase) {
  if (!text || !keyword) return 0;
  const size_t n = std::strlen(keyword);
  if (n == 0) return 0;
  for (size_t i = 0; i < n; ++i) {
    auto a = static_cast<unsigned char>(text[i]);
    auto b = static_cast<unsigned char>(keyword[i]);
    // A shorter text ends in its terminator, which never equals a keyword character.
    if (ignoreCase) {
      a = static_cast<unsigned char>(std::toupper(a));
      b = static_cast<unsigned char>(std::toupper(b));
    }
    if (a != b) return 0;
  }
  return static_cast<int>(n);
}

template <class P>
P SkipSpace(P p) {
  while (p && *p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

}  // namespace

void ScanSetText(const char* lpszText) { g_pScanCursor = lpszText; }

const char* ScanGetText() { return g_pScanCursor; }

int MatchKeyword(const char* lpszText, const char* lpszKeyword) { return Compare(lpszText, lpszKeyword, true); }

char ScanPeek() { return g_pScanCursor ? *g_pScanCursor : '\0'; }

char ScanNext() {
  if (!g_pScanCursor || !*g_pScanCursor) return '\0';
  return *g_pScanCursor++;
}

void ScanSkipBlanks() { g_pScanCursor = SkipSpace(g_pScanCursor); }

int ScanKeyword(const char* lpszKeyword) {
  ScanSkipBlanks();
  const int n = MatchKeyword(g_pScanCursor, lpszKeyword);
  if (n == 0) return 0;
  g_pScanCursor += n;
  return 1;
}

// ---------------------------------------------------------------------------

CNX_TextScanner::CNX_TextScanner(char* lpszText) : m_pCursor(lpszText) {}

void CNX_TextScanner::SetText(char* lpszText) {
  m_pCursor = lpszText;
  m_bTokenizing = 0;
  m_pTokenNext = nullptr;
}

int CNX_TextScanner::MatchKeyword(const char* lpszText, const char* lpszKeyword) const {
  return Compare(lpszText, lpszKeyword, m_bIgnoreCase != 0);
}

char CNX_TextScanner::Peek() const { return m_pCursor ? *m_pCursor : '\0'; }

char CNX_TextScanner::Next() {
  if (!m_pCursor || !*m_pCursor) return '\0';
  return *m_pCursor++;
}

void CNX_TextScanner::SkipBlanks() { m_pCursor = SkipSpace(m_pCursor); }

int CNX_TextScanner::ScanKeyword(const char* lpszKeyword) {
  SkipBlanks();
  const int n = MatchKeyword(m_pCursor, lpszKeyword);
  if (n == 0) return 0;
  m_pCursor += n;
  return 1;
}

void CNX_TextScanner::SetDelimiters(const char* lpszDelimiters) {
  std::memset(m_szDelimiters, 0, sizeof m_szDelimiters);
  if (lpszDelimiters) std::strncpy(m_szDelimiters, lpszDelimiters, kMaxDelimiters);
}

char* CNX_TextScanner::NextToken() {
  char* start = m_bTokenizing ? m_pTokenNext : m_pCursor;
  m_bTokenizing = 1;
  if (!start) return nullptr;
  return strtok_r(start, m_szDelimiters, &m_pTokenNext);
}

int CNX_TextScanner::FindKeyword(const char* lpszText, const NX_KeywordEntry* pTable, int nEntries) {
  if (!lpszText || !pTable) return -1;
  for (int i = 0; i < nEntries; ++i) {
    std::string work(lpszText);
    CNX_TextScanner scanner(work.data());
    if (scanner.ScanKeyword(pTable[i].keyword)) return pTable[i].value;
  }
  return -1;
}
