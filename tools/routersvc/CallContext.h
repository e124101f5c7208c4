// CCallContext: one call as an operation handler sees it: the arguments
// the caller sent (by their position in the operation's argument list), the
// columns it answers, the connection's state (its configuration and current
// view), the store, and the helpers every handler uses to check what it is
// given and to keep the records of the configuration. A handler that finds
// bad input refuses the call (CRefusal); the server then rolls the call's
// transaction back, so nothing of it is stored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "tools/routersvc/ServiceStore.h"

namespace routersvc {

// What the service keeps with one client object's connection.
struct ConnectionState {
  routerservice::ServiceInterface iface = routerservice::ServiceInterface::kDevice;
  std::int64_t configuration = 0;
  std::int64_t view = 0;
  std::string applicationName;
  // The client process the connection is of, as its hello named it: the
  // connections of one client share its save.
  std::string client;
  // Over TCP, the nonce the service's challenge sent while it waits for
  // the client's proof of it.
  std::string challenge;
};

// A call refused: its code and the whole text the caller gets.
class CRefusal : public std::runtime_error {
 public:
  CRefusal(HRESULT code, const std::string& text) : std::runtime_error(text), m_code(code) {}
  HRESULT Code() const { return m_code; }

 private:
  HRESULT m_code;
};

// The argument positions first, first + 1, ..., first + n - 1.
inline std::vector<int> ArgRange(int first, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(first + i);
  return out;
}

// Record IDs as the wire carries them.
inline std::vector<std::int32_t> WireIds(const std::vector<std::int64_t>& ids) {
  return std::vector<std::int32_t>(ids.begin(), ids.end());
}

class CCallContext {
 public:
  CCallContext(CServiceStore& store, ConnectionState& state, const routerservice::ServiceOperation& op,
               const routerservice::WireMessage& call);

  const std::string& Name() const { return m_op.name; }
  CServiceStore& Store() { return m_store; }
  ConnectionState& State() { return m_state; }

  // ---- what was sent, by argument position (0 is the first argument)
  std::int32_t Int(int arg) const;
  const std::string& Text(int arg) const;
  // An empty column gives an empty vector.
  const std::vector<std::int32_t>& Ints(int arg) const;
  const std::vector<std::string>& Texts(int arg) const;
  std::size_t Rows(int arg) const;

  // ---- what is answered, by argument position
  void Answer(int arg, std::vector<std::int32_t> values);
  void Answer(int arg, std::vector<std::string> values);
  // The answered columns in argument order (unset ones empty).
  std::vector<routerservice::WireValue> Answers() const;
  // Steps the query to its end and answers its columns in order: column i
  // goes to the out argument outArgs[i] (an integer or a text column, as the
  // argument is). With append, the rows follow those answered before.
  void AnswerRows(CQuery& query, const std::vector<int>& outArgs, bool append = false);

  // Binds, from index first on, the values of one row of the sent columns
  // args (each an integer or a text column, as the argument is).
  void BindRow(CQuery& query, int first, std::size_t row, const std::vector<int>& args) const;

  // ---- refusals: "<operation>: <reason>", or with the row (from 1; 0 for
  // none) "<operation> row <n>: <reason>"
  [[noreturn]] void Refuse(const std::string& reason) const;
  [[noreturn]] void RefuseRow(std::size_t row, const std::string& reason) const;

  // ---- the configuration the connection selected
  std::int64_t Configuration() const { return m_state.configuration; }
  bool HasConfiguration();
  // Refuses with "no configuration <id>" when the service does not hold it.
  void RequireConfiguration();

  // ---- records of the configuration
  // The record's kind; 0 when the configuration has no such record.
  int KindOf(std::int64_t id);
  // Refuses "record <id> is not a <kind>" (row from 1) unless the record is
  // of one of the kinds.
  void RequireKind(std::size_t row, std::int64_t id, std::initializer_list<int> kinds);
  // A new record hanging off parent (0: the configuration).
  std::int64_t NewRecord(int kind, std::int64_t parent);
  void SetParent(std::int64_t id, std::int64_t parent);
  // Deletes the record with all that hangs off it.
  void DeleteRecord(std::int64_t id);
  // Deletes every record of a kind of the configuration.
  void DeleteRecordsOfKind(int kind);
  // The IDs to delete: records of the kinds are deleted; IDs the
  // configuration does not hold are passed over; an ID of another kind of
  // record refuses the call.
  void DeleteListed(int arg, std::initializer_list<int> kinds);

 private:
  const routerservice::WireValue& Sent(int arg) const;

  CServiceStore& m_store;
  ConnectionState& m_state;
  const routerservice::ServiceOperation& m_op;
  const routerservice::WireMessage& m_call;
  std::vector<int> m_sentIndex;  // argument position -> value index, -1 for an out
  std::vector<routerservice::WireValue> m_answers;
};

}  // namespace routersvc
