// The one table of the router service's operations, shared by the client
// objects and the service program: per interface, each operation's name,
// the shape of its arguments and, where the device table fixes one, its
// position in the interface's function table (counted from 0 with the three
// IUnknown and four IDispatch entries). The service's own result codes and
// the limits of a call are here too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/ComTypes.h"

namespace routerservice {

enum class ServiceInterface {
  kEngineConfiguration,
  kRoutingView,
  kSalvo,
  kDefinedData,
  kAlarm,
  kPassThru,
  kDevice,
};
constexpr int kInterfaceCount = 7;

// "IDevice", ...
const char* InterfaceName(ServiceInterface iface);
// "Ormisto.Device", ...
const char* ProgIdOf(ServiceInterface iface);
// The interface of a ProgID (exact text); false for any other.
bool InterfaceOfProgId(std::string_view progId, ServiceInterface& iface);

enum class ArgKind { kInt, kText, kIntArray, kTextArray };
enum class ArgDirection { kIn, kOut, kInOut };

struct ArgSpec {
  ArgKind kind = ArgKind::kInt;
  ArgDirection direction = ArgDirection::kIn;
  // Arrays of one group have one value per row: the same length. '-'
  // means no such rule.
  char group = '0';
  // The column may come empty whatever the others hold.
  bool optional = false;

  bool IsArray() const { return kind == ArgKind::kIntArray || kind == ArgKind::kTextArray; }
  bool Sent() const { return direction != ArgDirection::kOut; }
  bool Answered() const { return direction != ArgDirection::kIn; }
};

struct ServiceOperation {
  ServiceInterface iface = ServiceInterface::kDevice;
  std::string name;
  int position = -1;
  std::vector<ArgSpec> args;

  std::size_t SentCount() const;
  std::size_t AnsweredCount() const;
};

// Every operation, interface by interface in their table order.
const std::vector<ServiceOperation>& AllOperations();
// nullptr when the interface has no such operation.
const ServiceOperation* FindOperation(ServiceInterface iface, std::string_view name);

// ---- result codes of the service and of its client objects (negative, our
// own); a FAIL control line of the service may give any other.
constexpr HRESULT kServiceRefused = -1001;           // bad input: nothing stored
constexpr HRESULT kServiceUnknownOperation = -1002;  // no such operation
constexpr HRESULT kServiceStoreFailed = -1003;       // the database failed the call
constexpr HRESULT kServiceUnknownProgId = -1004;     // the service serves no such ProgID
constexpr HRESULT kServiceNotAllowed = -1005;        // not of this user, or no proof of the secret
constexpr HRESULT kServiceBusy = -1006;              // another client's save is under way
constexpr HRESULT kServiceNoAnswer = -1010;          // "the router service did not answer"
constexpr HRESULT kServiceClosed = -1011;            // "the router service closed the connection"
constexpr HRESULT kServiceNoAddress = -1012;         // VT_ROUTER_SERVICE malformed, or no socket folder
constexpr HRESULT kServiceUnreachable = -1013;       // the connection was refused

// ---- limits of one call
constexpr std::size_t kMaxCallBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxRows = 1000000;
constexpr std::size_t kMaxTextBytes = 4096;
// A frame longer than this is not a call at all: the connection is closed.
constexpr std::size_t kMaxFrameBytes = 64u * 1024u * 1024u;

// The time a client waits for an answer, in program time.
constexpr unsigned kAnswerTimeoutMs = 60000;

}  // namespace routerservice
