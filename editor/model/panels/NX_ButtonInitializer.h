// CNX_ButtonInitializer: the caption and colours of a key button in the
// panel pictures of the editors. Names come from the editor context (the
// document's names, levels and level colours); colours from the colour
// table set by the owner. The initializer owns neither.
//
// InitButton applies the result to a key button of the editors: the caption
// when it is not empty, then the face, checked-face and text colours.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CCustomButton;
class CNX_ButtonColor;
class CNX_ButtonDefinition;
class CNX_EditorContext;

class CNX_ButtonInitializer : public CObject {
  DECLARE_SERIAL(CNX_ButtonInitializer)
 public:
  CNX_ButtonInitializer();
  ~CNX_ButtonInitializer() override;

  // The context to take names from (nullptr: the installed one).
  void SetDatabase(CNX_EditorContext* pContext) { m_pContext = pContext; }
  void SetColorTable(const CNX_ButtonColor* pColors) { m_pColors = pColors; }

  // The caption of a key; empty for codes 0, 5, 22, 38 and codes outside
  // 0-39.
  void GetCaption(const CNX_ButtonDefinition& definition, CString& strCaption) const;

  // What a key button shows for a triple: its caption (empty: leave the
  // button's text), its face colour (also the checked-face colour) and its
  // text colour.
  struct ButtonLook {
    CString caption;
    COLORREF face = 0;
    COLORREF text = 0;
  };
  ButtonLook GetButtonLook(int nCode, int nArg1, int nArg2) const;
  // Sets caption and colours of the button for the triple.
  void InitButton(CCustomButton* pButton, int nCode, int nArg1, int nArg2) const;

 private:
  const CNX_EditorContext& Context() const;

  CNX_EditorContext* m_pContext = nullptr;
  const CNX_ButtonColor* m_pColors = nullptr;
};
