// CCadrelExport: the logical database as one sectioned text file (router
// counts, levels, sources and destinations with their physical numbers per
// level, status names, categories, index names, panels by address, salvos
// and the communication settings), lines ending in CR LF. The export dialog
// fills the data from the engine and the document; the text is built here,
// free of windows.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// Everything the export writes, as the database holds it.
struct CadrelExportData {
  struct Level {
    BOOL enabled = FALSE;
    CString name;
    COLORREF color = 0;
    int physSources = 0;
    int physDestinations = 0;
    // The physical status names of the level's sources.
    std::vector<CString> statusNames;
  };
  struct Object {
    CString name;
    int physical[16] = {};
    DWORD validLevels = 0;
    // False when the router image lacks the object.
    bool exists = true;
  };
  struct Crosspoint {
    int level, destination, source;
  };
  struct Salvo {
    CString name;
    std::vector<Crosspoint> crosspoints;
  };
  struct Comm {
    int demoMode = 0;
    int connectionType = 0;
    int commPort = 0;  // counted from 0
    int baudRate = 0;
    CString phoneNumber;
    int maxRetries = 0;
    int dialMode = 0;
    CString modemString;
    int waitAfterConnect = 0;
    int waitPeriod = 0;
    int pausePeriod = 0;
    int ipFailover = 0;
    int ipRetries = 0;
    std::vector<CString> ipAddresses;
  };

  Level levels[16];
  std::vector<Object> sources;
  std::vector<Object> destinations;
  std::vector<CString> categories;
  std::vector<CString> indices;
  // Panel names by address 0-127 (empty: no panel there).
  CString panels[128];
  bool exportSalvos = false;
  std::vector<Salvo> salvos;
  Comm comm;
};

class CCadrelExport {
 public:
  struct Options {
    BOOL oneBased = TRUE;
    BOOL asciiSort = FALSE;
    int levelCount = 16;
  };
  // The text's fixed header values.
  static constexpr const char* kVersion = "6.16.003";

  CCadrelExport(const CadrelExportData& data, const Options& options);

  // The progress range: 131, 18 per source, 9 per destination, 4 per
  // enabled exported level, one per category and index name, and the
  // salvos' stored crosspoints when salvos are exported.
  int GetProgressRange() const;
  // Builds the whole text. The status callback is told each section's
  // text before it starts, the progress callback every position reached.
  CString Build(const std::function<void(const char*)>& status = {},
                const std::function<void(int)>& progress = {}) const;

 private:
  int Number(int n) const { return m_options.oneBased ? n + 1 : n; }
  int ExportedLevels() const;
  CString ObjectFields(const CadrelExportData::Object& o) const;
  // The salvo's listed crosspoints, level by level, then by destination.
  CString SalvoFields(const CadrelExportData::Salvo& s, int* listed) const;

  const CadrelExportData& m_data;
  Options m_options;
};
