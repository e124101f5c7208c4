/*
 * Holds request patterns with their reply lines and answers a request from the first rule that
 * matches. Load passes each line that is neither blank nor a comment to AddRule, which can also be
 * called directly to extend the table later. Rules keep the order in which their patterns first
 * appeared, so a broad pattern placed early hides later ones.
 */
#include "tools/routersim/ScriptTable.h"

#include <fstream>

namespace routersim {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool CScriptTable::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == '#') continue;
    // Rules read before the bad line stay in the table.
    if (!AddRule(t)) {
      error = path + ":" + std::to_string(number) + ": no \"=>\" in the rule";
      return false;
    }
  }
  return true;
}

bool CScriptTable::AddRule(std::string_view line) {
  // The first arrow splits the line, so a reply may contain one: "A => B => C" answers A with "B
  // => C".
  std::size_t arrow = line.find("=>");
  if (arrow == std::string_view::npos) return false;
  std::string pattern(Trim(line.substr(0, arrow)));
  std::string reply(Trim(line.substr(arrow + 2)));
  if (pattern.empty()) return false;
  Rule* rule = nullptr;
  for (Rule& r : m_rules)
    if (r.pattern == pattern) rule = &r;
  if (!rule) {
    m_rules.push_back(Rule{pattern, {}});
    rule = &m_rules.back();
  }
  if (!reply.empty()) rule->replies.push_back(reply);
  return true;
}

bool CScriptTable::PatternMatches(std::string_view pattern, std::string_view text) {
  // Iterative glob with one backtrack point: enough for '*' alone.
  std::size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      // Lets the last '*' take one more character and tries again. For "a*bc" on "abbc", 'c' fails
      // at the second 'b', the star takes the first 'b', and the rest matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool CScriptTable::Match(std::string_view request, std::vector<std::string>& replies) const {
  for (const Rule& r : m_rules) {
    if (PatternMatches(r.pattern, request)) {
      // Replaces what the caller's list held.
      replies = r.replies;
      return true;
    }
  }
  return false;
}

}  // namespace routersim
