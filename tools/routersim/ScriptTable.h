// The simulator's scripted device commands: a table file of request
// patterns and the lines to answer them with.
//
// File format, one rule a line: "<pattern> => <reply>". Several lines with
// the same pattern answer with several lines, in file order; "<pattern> =>"
// with nothing after it matches and answers nothing. In a pattern '*'
// stands for any run of characters; every other character is literal.
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace routersim {

// Request pattern to reply lines.
class CScriptTable {
 public:
  // False with the reason when the file cannot be read or a line is bad.
  bool Load(const std::string& path, std::string& error);
  // Adds one rule, as a line of the file would.
  bool AddRule(std::string_view line);

  // The replies of the first pattern that matches the whole request;
  // false when none matches.
  bool Match(std::string_view request, std::vector<std::string>& replies) const;

  static bool PatternMatches(std::string_view pattern, std::string_view text);

 private:
  struct Rule {
    std::string pattern;
    std::vector<std::string> replies;
  };
  std::vector<Rule> m_rules;
};

}  // namespace routersim
