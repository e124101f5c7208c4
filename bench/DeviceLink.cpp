#include "bench/DeviceLink.h"

#include <cstdio>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"

namespace bench {

bool WriteLoopbackDatabase(const std::string& path) {
  CRouterImage image;
  image.SetPhysicalSourceCount(0, 16);
  image.SetPhysicalDestinationCount(0, 16);
  image.SetLevelEnableMask(CNXBitFlag(0x1));
  CEngineSettingsRecord settings;
  settings.levelEnables[0] = 1;
  settings.connectionType = CEngineSettingsRecord::kIp;
  settings.ipCount = 1;
  std::snprintf(settings.ipAddresses[0], sizeof settings.ipAddresses[0], "127.0.0.1");
  return CNX_DatabaseFile::Write(path.c_str(), image, settings) == 0;
}

}  // namespace bench
