// CNXPanelStyleListBox: a drop-down list of panel models; each item shows
// the model's name and keeps the model number as its item data. Items keep
// the order in which they were added. The caller creates the window.
#pragma once

#include "platform/ui/ComboBox.h"

class CNXPanelStyleListBox : public CComboBox {
  DECLARE_DYNCREATE(CNXPanelStyleListBox)
 public:
  // One item: the model's name, the model number as item data.
  void AddModel(int nModel);
  // 1 to 18, 48, 49, 52 to 57, and with bWithCQ also 50 and 51.
  void AddXYModels(bool bWithCQ);
  void AddGPIOModels();
  void AddSBAModel() { AddModel(41); }
  void AddHD12x2Model() { AddModel(45); }
  void AddHD12x2CModel() { AddModel(46); }
  void AddABAModels();
  void AddABA1Models();
  void AddABA2Models();
  // The item data of the selection, or of item 0 when nothing is selected
  // (-1 for an empty list).
  int GetSelectedModel() const;
  // Selects the item of a model; -1 when the list has none.
  int SelectModel(int nModel);
};
