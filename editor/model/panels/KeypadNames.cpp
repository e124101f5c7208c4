/*
 * Decides whether a name can be typed on keys by collecting start texts and testing the name
 * against them. KeyTextsOf asks the editor context for the names behind a key, and
 * IsNameTypedOnKeys takes such texts, strips a fitting one off the front of the name and leaves
 * the rest to a recursive cover test. Nothing is kept between calls.
 */
#include "editor/model/panels/KeypadNames.h"

#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/xylcd/LCDKeySource.h"

namespace {

// An empty head is refused: it would take nothing off the text, and IsCovered would call itself
// with the same rest without end.
bool StartsWith(const std::string& text, const CString& head) {
  return !head.IsEmpty() && text.size() >= static_cast<std::size_t>(head.GetLength()) &&
         text.compare(0, static_cast<std::size_t>(head.GetLength()), static_cast<const char*>(head)) == 0;
}

bool IsCovered(const std::string& rest, const std::vector<CString>& indexNames) {
  if (rest.empty()) return true;
  // A first index that fits is not final: with the names 1, 12 and 3, the rest 123 fails after 1
  // but is covered by 12 and then 3.
  for (const CString& index : indexNames)
    if (StartsWith(rest, index) && IsCovered(rest.substr(static_cast<std::size_t>(index.GetLength())), indexNames))
      return true;
  return false;
}

}  // namespace

std::vector<CString> KeyTextsOf(const ButtonFunctionTriple& key) {
  const CNX_EditorContext& ctx = GetEditorContext();
  std::vector<CString> texts;
  CString text;
  switch (key.code) {
    case CNX_ButtonDefinition::kSource:
      if (ctx.GetSourceName(key.arg2, text)) texts.push_back(text);
      break;
    case CNX_ButtonDefinition::kDestination:
      if (ctx.GetDestinationName(key.arg1, text)) texts.push_back(text);
      break;
    case CNX_ButtonDefinition::kCrosspoint:
      if (ctx.GetDestinationName(key.arg1, text)) texts.push_back(text);
      if (ctx.GetSourceName(key.arg2, text)) texts.push_back(text);
      break;
    case CNX_ButtonDefinition::kCategoryIndex:
      if (key.arg1 >= 0 && ctx.GetCategoryName(key.arg1, text)) texts.push_back(text);
      break;
    default: break;
  }
  return texts;
}

bool IsNameTypedOnKeys(const char* pszName, const std::vector<CString>& keyTexts,
                       const std::vector<CString>& indexNames) {
  if (pszName == nullptr) return false;
  const std::string name(pszName);
  for (const CString& text : keyTexts)
    if (StartsWith(name, text) && IsCovered(name.substr(static_cast<std::size_t>(text.GetLength())), indexNames))
      return true;
  return false;
}
