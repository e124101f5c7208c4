// What the frame page tests do with a page's frame picture: click a hot
// spot where the user sees it, and ask for a tool tip the way the picture
// asks its page.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/ui/testing/UiHarness.h"

// A click in the middle of the hot spot.
inline void ClickHotSpot(CNX_HotSpotManager& picture, const char* name) {
  for (int i = 0; i < picture.GetHotSpotList().GetCount(); ++i) {
    const CNX_HotSpot* spot = picture.GetHotSpotList().GetAt(i);
    if (spot->GetName() != name) continue;
    CRect rc;
    picture.RelativeToClientRect(spot->GetRect(), rc);
    // The picture answers a click over the hot spot the mouse came to.
    uitest::MouseMove(&picture, rc.CenterPoint());
    uitest::ClickAt(&picture, rc.CenterPoint());
    return;
  }
  ADD_FAILURE() << "no hot spot " << name;
}

// The page's answer to the picture's tool-tip request for a hot spot.
inline std::string HotSpotToolTip(CWnd& page, int nPictureId, const char* name) {
  HotSpotToolTipRecord record{};
  std::strncpy(record.szName, name, sizeof(record.szName) - 1);
  record.nMaxLength = 100;
  page.SendMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, static_cast<WPARAM>(nPictureId),
                   reinterpret_cast<LPARAM>(&record));
  std::string text = record.pszText ? record.pszText : "";
  std::free(record.pszText);
  return text;
}
