// A comma locale (de_DE.UTF-8) for the length of a test: numbers must be
// read and written in the "C" form whatever the user runs. The locale is
// compiled into a private folder (localedef, LOCPATH) so the test needs no
// locale installed on the machine; Active() is false where localedef or its
// German definitions are missing (the test then skips).
#pragma once

#include <string>

namespace testenv {

class CommaLocale {
 public:
  // Compiles the locale once per program and switches LC_ALL to it.
  CommaLocale();
  // Puts the previous locale back.
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool Active() const { return m_active; }
  // The locale's name, for a child program's LC_ALL (with LOCPATH, which is
  // set for the children too while the object lives).
  static const char* Name() { return "de_DE.UTF-8"; }

 private:
  bool m_active = false;
  std::string m_previous;
};

}  // namespace testenv
