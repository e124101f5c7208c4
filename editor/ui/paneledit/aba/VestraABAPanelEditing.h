// Editing a Vestra ABA panel (device type 0x38, model 47): the device's
// Edit runs CNX_EditVestraABAPanel on a working copy (template selector 302
// for screen-size class 0, 272 otherwise). After OK the panel's used
// destinations become exactly its windows' destinations, and the copy is
// adopted as the key panels' editors do (AdoptPanelEdit).
#pragma once

class CNX_VestraABAPanel;
class CWnd;

void InstallVestraABAPanelEditor();
void EditVestraABAPanel(CNX_VestraABAPanel& panel, CWnd* pParent);
// The used destinations of the panel: those its windows control.
void SetWindowDestinationsUsed(CNX_VestraABAPanel& panel);
