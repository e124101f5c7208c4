// The user's guide's topics map as the help tests read it, and the check
// that F1 opened the page and section the map gives a topic.
#pragma once

#include <map>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/ui/HtmlHelp.h"

namespace uitest {

struct GuidePlace {
  std::string page;
  std::string section;
};

// The page and section of each topic of one help file ("sadira", "Pellum")
// as the map at the path names them, asked from inside the dialog or form
// of that template id (0: from a window without a line of its own).
std::map<UINT, GuidePlace> GuideTopics(const std::string& mapPath, const std::string& helpFile, UINT form = 0);

// The help F1 opened shows the map's place for the topic: the page under
// the guide folder and its section. `window` names the row in failures.
void ExpectGuidePlace(const HelpState& st, UINT topic, const std::map<UINT, GuidePlace>& topics,
                      const std::string& guideFolder, const std::string& window);

}  // namespace uitest
