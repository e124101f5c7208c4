// CLogicalDestination: a logical destination; it has nothing beyond the
// shared fields, but callers and the stored form tell the two kinds apart.
#pragma once

#include "common/LogicalRouterObject.h"

class CLogicalDestination : public CLogicalRouterObject {
 public:
  CLogicalDestination() = default;
};
