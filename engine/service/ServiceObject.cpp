/*
 * Turns one interface call into a request and its answer. The arguments are checked against the
 * operation's table entry and packed in order, the connection exchanges them, and the answers are
 * unpacked into the caller's columns. Argument faults throw before the exchange, so the service
 * sees no half-checked call.
 */
#include "engine/service/ServiceObject.h"

#include <cstdlib>

namespace routerservice {

HRESULT InvokeOperation(CServiceConnection& connection, ServiceInterface iface, const char* name,
                        const std::vector<CallArg>& args) {
  const ServiceOperation* op = FindOperation(iface, name);
  // The client classes and the table are one program: a mismatch is a
  // fault of this code, not of a caller.
  if (!op || op->args.size() != args.size()) std::abort();
  const char* interfaceName = InterfaceName(iface);
  std::vector<WireValue> sent;
  sent.reserve(op->SentCount());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ArgSpec& spec = op->args[i];
    const CallArg& arg = args[i];
    if (!spec.Sent()) {
      // Checked before the call, so an operation that changes something is not run when its answer
      // has nowhere to go.
      if (!arg.out) throw CComError(E_POINTER, op->name + ": no column for argument " + std::to_string(i + 1),
                                    interfaceName);
      continue;
    }
    if (spec.kind == ArgKind::kInt) {
      sent.push_back(WireValue::Int(arg.number));
    } else if (spec.kind == ArgKind::kText) {
      sent.push_back(WireValue::Text(arg.text ? arg.text : ""));
    } else {
      // An in-out column is read from the same VARIANT that later takes its answer.
      const VARIANT* column = spec.direction == ArgDirection::kInOut ? arg.out : arg.in;
      if (!column) throw CComError(E_POINTER, op->name + ": no column for argument " + std::to_string(i + 1),
                                   interfaceName);
      WireValue value;
      if (!ValueFromVariant(*column, spec.kind, value))
        throw CComError(E_INVALIDARG,
                        op->name + ": argument " + std::to_string(i + 1) + " is not a one-dimensional array of " +
                            (spec.kind == ArgKind::kIntArray ? "integers" : "texts"),
                        interfaceName);
      sent.push_back(std::move(value));
    }
  }
  std::vector<WireValue> answered;
  connection.Call(*op, sent, answered);
  // Answers match by order alone: for "n Y- X- X- Y-", answers 0 to 3 go to arguments 2 to 5.
  std::size_t v = 0;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (op->args[i].Answered()) VariantFromValue(answered[v++], args[i].out);
  return S_OK;
}

void AppendColumns(std::vector<CallArg>& args, const VARIANT* columns, int count) {
  for (int i = 0; i < count; ++i) args.emplace_back(columns[i]);
}

// A null list still adds count arguments, so InvokeOperation reports E_POINTER instead of a count
// mismatch.
void AppendColumns(std::vector<CallArg>& args, VARIANT* columns, int count) {
  for (int i = 0; i < count; ++i) args.emplace_back(columns ? &columns[i] : nullptr);
}

}  // namespace routerservice
