/*
 * Ties argument positions to the wire message for one call. The constructor works out where each
 * sent argument lies in the message, the typed readers look it up through Sent, and answers wait
 * in one slot per argument until Answers picks out those the operation returns. Record lookups and
 * deletes are limited to the configuration in the connection's state. A failed check leaves by
 * exception, so a handler needs no test after calling a Require function.
 */
#include "tools/routersvc/CallContext.h"

#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ArgDirection;
using routerservice::ArgKind;
using routerservice::WireValue;

namespace {

// The readers return references, so what they give for an absent or differently typed argument
// must outlive the call; a local would dangle.
const std::vector<std::int32_t> kNoInts;
const std::vector<std::string> kNoTexts;
const std::string kNoText;

}  // namespace

CCallContext::CCallContext(CServiceStore& store, ConnectionState& state, const routerservice::ServiceOperation& op,
                           const routerservice::WireMessage& call)
    : m_store(store), m_state(state), m_op(op), m_call(call), m_answers(op.args.size()) {
  // Sent values are packed with no gaps for outs: arguments in, out, in give the indexes 0, -1, 1.
  int v = 0;
  for (const routerservice::ArgSpec& spec : op.args) m_sentIndex.push_back(spec.Sent() ? v++ : -1);
}

// A position out of range, or one of an out argument, reads as empty. The message must hold a
// value for each sent argument, as the index into it is used as it is.
const WireValue& CCallContext::Sent(int arg) const {
  static const WireValue kEmpty;
  if (arg < 0 || arg >= static_cast<int>(m_sentIndex.size()) || m_sentIndex[arg] < 0) return kEmpty;
  return m_call.values[m_sentIndex[arg]];
}

std::int32_t CCallContext::Int(int arg) const { return Sent(arg).number; }

const std::string& CCallContext::Text(int arg) const {
  const WireValue& v = Sent(arg);
  return v.type == WireValue::kText ? v.text : kNoText;
}

const std::vector<std::int32_t>& CCallContext::Ints(int arg) const {
  const WireValue& v = Sent(arg);
  return v.type == WireValue::kIntArray ? v.ints : kNoInts;
}

const std::vector<std::string>& CCallContext::Texts(int arg) const {
  const WireValue& v = Sent(arg);
  return v.type == WireValue::kTextArray ? v.texts : kNoTexts;
}

std::size_t CCallContext::Rows(int arg) const { return Sent(arg).Rows(); }

// A column without rows is answered as a default value, not as an array of length zero.
void CCallContext::Answer(int arg, std::vector<std::int32_t> values) {
  m_answers[arg] = values.empty() ? WireValue() : WireValue::Ints(std::move(values));
}

void CCallContext::Answer(int arg, std::vector<std::string> values) {
  m_answers[arg] = values.empty() ? WireValue() : WireValue::Texts(std::move(values));
}

std::vector<WireValue> CCallContext::Answers() const {
  std::vector<WireValue> out;
  for (std::size_t i = 0; i < m_op.args.size(); ++i)
    if (m_op.args[i].Answered()) out.push_back(m_answers[i]);
  return out;
}

void CCallContext::AnswerRows(CQuery& query, const std::vector<int>& outArgs, bool append) {
  std::vector<std::vector<std::int32_t>> ints(outArgs.size());
  std::vector<std::vector<std::string>> texts(outArgs.size());
  std::vector<bool> isText(outArgs.size());
  for (std::size_t c = 0; c < outArgs.size(); ++c) {
    isText[c] = m_op.args[outArgs[c]].kind == ArgKind::kTextArray;
    // Takes the earlier rows out of their slots; Answer puts them back below with the new ones
    // behind them. Without append the new rows replace the old.
    if (append) {
      ints[c] = std::move(m_answers[outArgs[c]].ints);
      texts[c] = std::move(m_answers[outArgs[c]].texts);
    }
  }
  while (query.Step()) {
    for (std::size_t c = 0; c < outArgs.size(); ++c) {
      const int column = static_cast<int>(c);
      if (isText[c])
        texts[c].push_back(query.Text(column));
      else
        ints[c].push_back(query.IsNull(column) ? -1 : static_cast<std::int32_t>(query.Int(column)));
    }
  }
  for (std::size_t c = 0; c < outArgs.size(); ++c) {
    if (isText[c])
      Answer(outArgs[c], std::move(texts[c]));
    else
      Answer(outArgs[c], std::move(ints[c]));
  }
}

// A column shorter than the row binds an empty text or NULL, so the parameter numbers never shift:
// first 2 with six arguments fills parameters 2 to 7.
void CCallContext::BindRow(CQuery& query, int first, std::size_t row, const std::vector<int>& args) const {
  int index = first;
  for (int arg : args) {
    if (m_op.args[arg].kind == ArgKind::kTextArray) {
      const std::vector<std::string>& column = Texts(arg);
      query.Bind(index++, row < column.size() ? column[row] : std::string());
    } else {
      const std::vector<std::int32_t>& column = Ints(arg);
      if (row < column.size())
        query.Bind(index++, column[row]);
      else
        query.BindNull(index++);
    }
  }
}

void CCallContext::Refuse(const std::string& reason) const {
  throw CRefusal(routerservice::kServiceRefused, m_op.name + ": " + reason);
}

void CCallContext::RefuseRow(std::size_t row, const std::string& reason) const {
  if (row == 0) Refuse(reason);
  throw CRefusal(routerservice::kServiceRefused, m_op.name + " row " + std::to_string(row) + ": " + reason);
}

bool CCallContext::HasConfiguration() {
  if (m_state.configuration <= 0) return false;
  return m_store.Query("SELECT 1 FROM configurations WHERE id = ?").Bind(1, m_state.configuration).Step();
}

void CCallContext::RequireConfiguration() {
  if (!HasConfiguration()) Refuse("no configuration " + std::to_string(m_state.configuration));
}

// A record of another configuration counts as absent, so a client cannot reach it by its ID.
int CCallContext::KindOf(std::int64_t id) {
  CQuery q = m_store.Query("SELECT kind FROM records WHERE id = ? AND configuration = ?");
  q.Bind(1, id).Bind(2, m_state.configuration);
  return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

// An absent record has kind 0, which matches none of the record kinds, and is refused with the
// same text.
void CCallContext::RequireKind(std::size_t row, std::int64_t id, std::initializer_list<int> kinds) {
  const int kind = KindOf(id);
  for (int k : kinds)
    if (k == kind) return;
  std::string names;
  for (int k : kinds) {
    if (!names.empty()) names += " or ";
    names += RecordKindName(k);
  }
  const std::string article = names.find_first_of("aeiou") == 0 ? "an " : "a ";
  RefuseRow(row, "record " + std::to_string(id) + " is not " + article + names);
}

std::int64_t CCallContext::NewRecord(int kind, std::int64_t parent) {
  const std::int64_t id = m_store.NextId();
  CQuery q = m_store.Query("INSERT INTO records(id, configuration, kind, parent) VALUES(?, ?, ?, ?)");
  q.Bind(1, id).Bind(2, m_state.configuration).Bind(3, kind);
  // A record directly under the configuration has a NULL parent, not 0.
  if (parent > 0)
    q.Bind(4, parent);
  else
    q.BindNull(4);
  q.Run();
  return id;
}

void CCallContext::SetParent(std::int64_t id, std::int64_t parent) {
  CQuery q = m_store.Query("UPDATE records SET parent = ? WHERE id = ?");
  if (parent > 0)
    q.Bind(1, parent);
  else
    q.BindNull(1);
  q.Bind(2, id).Run();
}

void CCallContext::DeleteRecord(std::int64_t id) {
  m_store.Query("DELETE FROM records WHERE id = ? AND configuration = ?").Bind(1, id).Bind(2, m_state.configuration).Run();
}

void CCallContext::DeleteRecordsOfKind(int kind) {
  m_store.Query("DELETE FROM records WHERE configuration = ? AND kind = ?")
      .Bind(1, m_state.configuration)
      .Bind(2, kind)
      .Run();
}

void CCallContext::DeleteListed(int arg, std::initializer_list<int> kinds) {
  const std::vector<std::int32_t>& ids = Ints(arg);
  for (std::size_t row = 0; row < ids.size(); ++row) {
    // Looked up anew for each row: an ID listed twice is gone by its second turn and is passed
    // over. A refusal further down undoes the earlier deletes through the rollback.
    if (KindOf(ids[row]) == 0) continue;
    RequireKind(row + 1, ids[row], kinds);
    DeleteRecord(ids[row]);
  }
}

}  // namespace routersvc
