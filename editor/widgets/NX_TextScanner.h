// Reading of keyword-led text lines: skip the blanks, test whether the text
// at the cursor starts with a keyword and step over it, so that the caller
// parses the rest of the line itself. Two forms: free functions over one
// program-wide cursor (the GPIO panel file reader), and CNX_TextScanner
// objects (the panel models' keyword tables).
#pragma once

#include <cstring>

// ---- the program-wide scanner: one cursor, one scan at a time

// The cursor goes to the start of the text (which stays the caller's).
void ScanSetText(const char* lpszText);
// The rest of the text from the cursor (null before any text was set).
const char* ScanGetText();
// The keyword's length when the text begins with it, compared without
// regard to case; else 0. An empty keyword gives 0. Only the keyword's
// length is compared, so a longer word that begins with it matches too.
int MatchKeyword(const char* lpszText, const char* lpszKeyword);
// The character at the cursor (0 at the end or without a text).
char ScanPeek();
// The character at the cursor, and the cursor moves on; at the end 0 and
// the cursor stays.
char ScanNext();
// Moves the cursor over white space.
void ScanSkipBlanks();
// Skips blanks; 1 and the cursor past the keyword when the text there
// begins with it, else 0 with the cursor after the blanks.
int ScanKeyword(const char* lpszKeyword);

// The same operations under the names the panel readers call them by.
inline void SetScanText(const char* lpszText) { ScanSetText(lpszText); }
inline const char* GetScanPosition() { return ScanGetText(); }
// One argument: the scanning form (ScanKeyword), not the text comparison.
inline int MatchKeyword(const char* lpszWord) { return ScanKeyword(lpszWord); }

// One entry of a keyword table: the keyword and what it stands for.
struct NX_KeywordEntry {
  const char* keyword;
  int value;
};

// A scanner over one text of its own; it can also split the text into
// tokens, writing terminators into it.
class CNX_TextScanner {
 public:
  static constexpr int kMaxDelimiters = 23;

  explicit CNX_TextScanner(char* lpszText = nullptr);

  void SetText(char* lpszText);
  char* GetText() const { return m_pCursor; }
  void SetIgnoreCase(int bIgnoreCase) { m_bIgnoreCase = bIgnoreCase; }
  int GetIgnoreCase() const { return m_bIgnoreCase; }

  // As the free MatchKeyword, but without regard to case only when this
  // scanner ignores case.
  int MatchKeyword(const char* lpszText, const char* lpszKeyword) const;
  char Peek() const;
  char Next();
  void SkipBlanks();
  int ScanKeyword(const char* lpszKeyword);

  // The separators of NextToken (at most 23 are kept).
  void SetDelimiters(const char* lpszDelimiters);
  // The next token of the text: the first call starts at the cursor, later
  // calls go on in the same text; null when no token is left.
  char* NextToken();

  // The value of the first entry whose keyword the text starts with (after
  // blanks, case-sensitive), or -1 when none does.
  static int FindKeyword(const char* lpszText, const NX_KeywordEntry* pTable, int nEntries);

 private:
  char* m_pCursor;
  int m_bIgnoreCase = 0;
  char m_szDelimiters[kMaxDelimiters + 1] = {};
  int m_bTokenizing = 0;
  // Where the tokenizer goes on (each scanner keeps its own, so two texts
  // can be split at the same time).
  char* m_pTokenNext = nullptr;
};
