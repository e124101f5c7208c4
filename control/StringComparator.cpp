#include "control/StringComparator.h"

#include <cstring>

namespace {

// The decimal value of a numeric token as a digit string without leading
// zeros, so that numbers of any length compare exactly. Like the C
// library's conversion, it stops at the first character that is not 0-9
// (only possible when the caller chose other digit characters).
std::string DecimalValue(const std::string& token) {
  size_t end = 0;
  while (end < token.size() && token[end] >= '0' && token[end] <= '9') ++end;
  size_t start = 0;
  while (start < end && token[start] == '0') ++start;
  return token.substr(start, end - start);
}

int CompareValues(const std::string& a, const std::string& b) {
  std::string va = DecimalValue(a), vb = DecimalValue(b);
  if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
  int c = va.compare(vb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Byte-wise, unsigned and case-sensitive, as strcmp compares.
int CompareTexts(const std::string& a, const std::string& b) {
  int c = std::strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

CStringComparator::CStringComparator() : m_separators(" "), m_digits("0123456789") {}

CStringComparator::CStringComparator(LPCSTR lpszSeparators, LPCSTR lpszDigits)
    : m_separators(lpszSeparators ? lpszSeparators : ""), m_digits(lpszDigits ? lpszDigits : "") {}

bool CStringComparator::IsNumeric(const std::string& token) const {
  // An empty token is numeric: it holds nothing but digits, and is worth 0.
  return token.find_first_not_of(m_digits) == std::string::npos;
}

int CStringComparator::Compare(LPCSTR lpszFirst, LPCSTR lpszSecond) const {
  const std::string first = lpszFirst ? lpszFirst : "";
  const std::string second = lpszSecond ? lpszSecond : "";
  size_t pos1 = 0, pos2 = 0;
  // Cuts the token at pos and steps past it and one separator.
  auto nextToken = [this](const std::string& text, size_t& pos) {
    size_t end = m_separators.empty() ? std::string::npos : text.find_first_of(m_separators, pos);
    if (end == std::string::npos) end = text.size();
    std::string token = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    return token;
  };
  while (pos1 < first.size() && pos2 < second.size()) {
    std::string t1 = nextToken(first, pos1);
    std::string t2 = nextToken(second, pos2);
    int result = IsNumeric(t1) && IsNumeric(t2) ? CompareValues(t1, t2) : CompareTexts(t1, t2);
    if (result != 0) return result;
  }
  return 0;
}
