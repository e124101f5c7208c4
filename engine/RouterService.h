// The interfaces of the outside router service that the engine's salvo
// transfer calls (LoadSalvos, SaveSalvos) are given. The service belongs to
// the control-system workstation software; the router-service bridge
// supplies the objects behind these interfaces and fills in their
// operations. Every operation answers a status word, negative on failure.
#pragma once

#include <cstdint>

// The routing view of one configuration of the service: levels, ports,
// logical sources and destinations.
struct IRoutingView {
  virtual ~IRoutingView() = default;
  // Selects the configuration the later operations work on.
  virtual int32_t SetConfiguration(int32_t configurationId) = 0;
};

// The salvos of one configuration of the service.
struct ISalvo {
  virtual ~ISalvo() = default;
  virtual int32_t SetConfiguration(int32_t configurationId) = 0;
};
