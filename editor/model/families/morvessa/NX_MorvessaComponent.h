// CNX_MorvessaComponent: one component of a matrix as a Morvessa frame
// reports it to the discovery ("E!p" lines): its component id, logical
// level, input and output counts and first input and output. Every value
// is -1 until the discovery fills it; the two further values stay -1.
#pragma once

#include "editor/widgets/ItemInfo.h"

class CNX_MorvessaComponent : public CItemInfo {
 public:
  CNX_MorvessaComponent() = default;
  CNX_MorvessaComponent(const CNX_MorvessaComponent& other);
  ~CNX_MorvessaComponent() override;

  // Copies the ID and all eight values.
  CItemInfo& operator=(const CItemInfo& other) override;
  BOOL operator==(const CItemInfo& other) const override;
  BOOL operator!=(const CItemInfo& other) const override { return !operator==(other); }
  CNX_MorvessaComponent& operator=(const CNX_MorvessaComponent& other);

  int m_nValue1 = -1;
  int m_nValue2 = -1;
  int m_nComponentID = -1;
  int m_nLevel = -1;
  int m_nInputs = -1;
  int m_nOutputs = -1;
  int m_nFirstInput = -1;
  int m_nFirstOutput = -1;
};
