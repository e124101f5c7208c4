// CQuadMap: how a quad splitter is wired to the router, as the panel file
// says: the four destinations that feed its inputs, the destination that
// feeds the picture monitor and the source that carries its combined
// picture. The file counts from 1; the map keeps logical numbers from 0.
#pragma once

#include "platform/core/Object.h"

class CQuadMap : public CObject {
  DECLARE_DYNCREATE(CQuadMap)

 public:
  static constexpr int kInputs = 4;

  CQuadMap();
  // Reads section "QuadSplitterMap" of the panel file (defaults for every
  // missing key, and for a null or empty path).
  explicit CQuadMap(const char* panelFilePath);
  void Read(const char* panelFilePath);

  // The logical destination of input 1 to 4; -1 for any other input.
  int GetInputDestination(int input) const;
  int GetPictureMonitorDestination() const { return m_monitorDest; }
  int GetQuadOutputSource() const { return m_outputSource; }

 private:
  int m_inputDest[kInputs] = {0, 1, 2, 3};
  int m_monitorDest = 4;
  int m_outputSource = 0;
};
