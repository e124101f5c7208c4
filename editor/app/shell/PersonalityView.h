// The main view of a personality: the program installs a maker at start
// (the main windows lie above the shell); the application asks it for the
// view once the main frame exists. Without a maker, or when it makes none,
// the frame keeps its start view.
#pragma once

#include <functional>
#include <memory>

class CMainFrame;
class CSadiraDoc;
class CView;

// Makes the view of a personality (resource id 2, 3, 4 or 402) in the
// frame, gives it its first initial update and returns it; null for none.
using PersonalityViewMaker = std::function<std::unique_ptr<CView>(CMainFrame& frame, CSadiraDoc& document,
                                                                  int nPersonality)>;

void InstallPersonalityViewMaker(PersonalityViewMaker maker);
std::unique_ptr<CView> MakePersonalityView(CMainFrame& frame, CSadiraDoc& document, int nPersonality);
