// The full-size logical database the logical-database benchmarks share:
// 16383 logical sources and destinations on 16 levels of 16383 physical
// inputs and outputs, every item on its own physical index of every level,
// and one frame whose 16 matrices split each level over 4 components.
// With categories, the names fall into that many categories ("C000 " ...)
// followed by digits, the index names "0" to "9", and every hundredth source
// and destination has a name of no category.
#pragma once

#include <cstdio>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_SundralFrame.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace bench {

struct FullLogicalDatabase {
  static constexpr int kLevels = 16;
  static constexpr int kItems = 16383;
  static constexpr int kComponents = 4;
  static constexpr int kPortsPerComponent = 4096;

  CRouterImage image;
  CNX_LogicalDatabaseErrors errors;
  CNX_DeviceList devices;

  explicit FullLogicalDatabase(int nCategories = 0) {
    image.SetLevelCount(kLevels);
    image.SetLevelEnableFlags(CNXBitFlag(0xFFFF));
    int counts[kLevels];
    for (int level = 0; level < kLevels; ++level) {
      char name[16];
      std::snprintf(name, sizeof name, "Level %d", level + 1);
      image.SetLevelName(level, name);
      image.SetLevelColor(level, RGB(200 + level * 3, 220, 255 - level * 5));
      image.SetPhysicalSourceCount(level, kItems);
      image.SetPhysicalDestinationCount(level, kItems);
      counts[level] = kItems;
    }
    image.SetLogicalSourceCount(kItems, counts);
    image.SetLogicalDestinationCount(kItems, counts);
    for (int c = 0; c < nCategories; ++c) {
      char name[16];
      std::snprintf(name, sizeof name, "C%03d ", c);
      image.GetCategoryNames().Add(name);
    }
    if (nCategories > 0)
      for (const char* index : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) image.GetIndexNames().Add(index);
    for (int i = 0; i < kItems; ++i) {
      char source[24], destination[24];
      if (nCategories == 0) {
        std::snprintf(source, sizeof source, "SRC %d", i + 1);
        std::snprintf(destination, sizeof destination, "DST %d", i + 1);
      } else if (i % 100 == 99) {
        std::snprintf(source, sizeof source, "X%d", i);
        std::snprintf(destination, sizeof destination, "Y%d", i);
      } else {
        std::snprintf(source, sizeof source, "C%03d %d", i % nCategories, i / nCategories);
        std::snprintf(destination, sizeof destination, "C%03d %d", (i + 1) % nCategories, i / nCategories);
      }
      image.GetLogicalSource(i)->SetName(source);
      image.GetLogicalDestination(i)->SetName(destination);
    }
    image.RefreshLinkedStatusNames();
    auto* frame = new CNX_SundralFrame;
    frame->SetFrameID(1);
    for (int level = 0; level < kLevels; ++level) {
      CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
      matrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, kComponents * kPortsPerComponent,
                                           kComponents * kPortsPerComponent);
      matrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, kComponents * kPortsPerComponent,
                                                  kComponents * kPortsPerComponent);
      for (int c = 0; c < kComponents; ++c) {
        auto* component = new CNX_Component;
        component->SetLevel(level);
        char name[16];
        std::snprintf(name, sizeof name, "Part %d", c + 1);
        component->SetName(name);
        component->SetColor(RGB(230, 230 - 20 * c, 200));
        component->SetInputCount(kPortsPerComponent);
        component->SetOutputCount(kPortsPerComponent);
        component->SetFirstInput(c * kPortsPerComponent);
        component->SetFirstOutput(c * kPortsPerComponent);
        for (int p = 0; p < kPortsPerComponent; ++p) {
          component->SetInputPort(p, c * kPortsPerComponent + p);
          component->SetOutputPort(p, c * kPortsPerComponent + p);
        }
        matrix->GetComponentManager()->AddComponent(component);
      }
      frame->GetMatrixManager()->AddMatrix(matrix);
    }
    devices.AddDevice(frame, FALSE);
    errors.SetRouterImage(&image);
    errors.CheckAll();
  }
};

}  // namespace bench
