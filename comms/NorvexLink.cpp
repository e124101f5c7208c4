#include "comms/NorvexLink.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>

#include "comms/Dialect.h"
#include "comms/LineChannel.h"
#include "comms/ModemDialer.h"
#include "comms/ProtocolLog.h"
#include "comms/ResponseMeter.h"
#include "comms/SerialLine.h"
#include "comms/TcpLine.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace norvex {
namespace {

std::uint32_t Now() { return GetTickCount(); }

// Real milliseconds for a program-time wait, as poll() wants them.
int RealMs(std::uint32_t programMs) {
  if (programMs == 0) return 0;
  DWORD real = ScaleTimeout(programMs);
  return real > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(real);
}

int WireSource(int src) { return (src < 0 || src == kDisconnected) ? kDisconnected : src; }
int ReportedSource(int src) { return src == kDisconnected ? -1 : src; }

// The longest prefix of an expected reply that is compared.
constexpr std::size_t kMaxExpectedPrefix = 29;

}  // namespace

// Everything behind CNorvexLink; also the modem dialler's line.
class CLinkImpl : public IModemLine {
 public:
  explicit CLinkImpl(IEngineSink& sink) : m_sink(sink), m_dialer(*this) {
    m_channel.SetWatcher([this](int fd, bool attached) {
      if (attached)
        m_sink.LineOpened(fd);
      else
        m_sink.LineClosing(fd);
    });
  }
  ~CLinkImpl() override { Close(); }

  enum class Phase { kClosed, kDemo, kDialing, kUp, kReconnectWait, kConnecting };

  bool Open(const NorvexSettings& settings);
  void Close();
  void Pump();
  int SendTake(const std::vector<TakeItem>& items, int requester);
  int SendLockLike(char kind, int level, int dst, int owner, bool on);
  int SendCommand(const char* line, const char* expectedPrefix, int flags);

  bool ModemWrite(std::string_view bytes) override { return m_channel.Write(bytes, RealMs(kReplyTimeoutMs)); }
  void ModemEvent(int code, long lParam) override { m_sink.LinkEvent(code, lParam); }
  void ModemLog(const char* tag, std::string_view text) override { m_log.Write(tag, text); }

  Phase m_phase = Phase::kClosed;
  bool m_backlog = false;  // the last Pump left lines in the line or the inbox
  CResponseMeter m_meter;
  CProtocolLog m_log;
  int m_ipIndex = -1;

 private:
  // A take line waiting for its reports: the levels not yet reported, and
  // those the router refused.
  struct TakeWait {
    std::uint16_t levels;
    int dst;
    int src;
    std::uint16_t refused = 0;
  };
  // A command waiting for a reply that begins with `prefix`.
  struct PrefixWait {
    std::string prefix;
    bool seen = false;
  };

  bool OpenSerial(bool modem);
  void StartDialing();
  void CarrierLost();
  bool OpenTcp();
  void LinkUp();
  bool SendLine(const std::string& wire);
  bool ReadLines(std::uint32_t programWaitMs);
  void Drop(const std::string& why);
  void HandleRaw(const RawLine& raw);
  void HandleText(const std::string& text);
  bool WaitUntil(const std::function<bool()>& done, std::uint32_t programMs);
  void LineLost();
  void ReconnectStep();
  bool ReopenSerial();
  void ReconnectAttemptFailed(const std::string& why);
  void Reconnected(const std::string& what);
  // The pause before the next reconnect attempt.
  std::uint32_t NextPause();
  void HangUp();
  std::string WaitModemResult(std::uint32_t programMs);
  void Log(const std::string& text) { m_log.Write("LK", text); }

  IEngineSink& m_sink;
  NorvexSettings m_settings;
  bool m_modem = false;
  bool m_tcp = false;
  CLineChannel m_channel;
  // Lines read but not yet handled. A sink call may send and read again;
  // the queue keeps every line in arrival order across such nesting.
  std::deque<RawLine> m_inbox;
  CModemDialer m_dialer;
  int m_gatewayPort = 52112;

  // Dialling again after the carrier was lost.
  bool m_redialing = false;

  // First answer after the line came up.
  bool m_awaitFirst = false;
  std::uint32_t m_firstDeadline = 0;

  // Reconnecting after a lost line.
  int m_lostIndex = -1;
  int m_retriesLeft = 0;
  std::uint32_t m_backgroundPauseMs = 0;
  int m_attemptNo = 0;
  int m_connectIndex = -1;
  int m_pendingFd = -1;
  std::uint32_t m_deadline = 0;

  // Sends waiting for answers; a sink call may start another send inside a
  // wait, so they stack.
  std::vector<TakeWait*> m_takeWaits;
  std::vector<PrefixWait*> m_prefixWaits;
};

bool CLinkImpl::Open(const NorvexSettings& settings) {
  Close();
  m_settings = settings;
  m_meter.Reset();
  m_log.Open(settings.databasePath);
  m_modem = settings.connectionType == kConnModem;
  m_tcp = settings.connectionType == kConnIp;
  m_ipIndex = -1;

  if (settings.demo || settings.connectionType == kConnDemo) {
    Log("demo mode: no line is opened");
    m_phase = Phase::kDemo;
    m_sink.LinkEvent(kLinkConnection, 1);
    m_sink.LinkEvent(kLinkReady, 0);
    return true;
  }
  bool ok;
  switch (settings.connectionType) {
    case kConnSerial: ok = OpenSerial(false); break;
    case kConnModem: ok = OpenSerial(true); break;
    case kConnIp: ok = OpenTcp(); break;
    default:
      Log("unknown connection type " + std::to_string(settings.connectionType));
      ok = false;
      break;
  }
  if (!ok) {
    m_sink.LinkEvent(kLinkNotOpened, 0);
    m_log.Close();
  }
  return ok;
}

bool CLinkImpl::OpenSerial(bool modem) {
  m_sink.LinkEvent(kLinkOpening, 0);
  std::string device = SerialDevicePath(m_settings.commPort, m_settings.routerEngineIni);
  if (!IsKnownBaudCode(m_settings.baudCode))
    Log("baud code " + std::to_string(m_settings.baudCode) + " unknown, using 9600");
  std::string error;
  int fd = OpenSerialLine(device, m_settings.baudCode, error);
  if (fd < 0) {
    Log("cannot open " + error);
    return false;
  }
  m_channel.Attach(fd, false);
  Log("opened " + device + " at " + std::to_string(BaudCodeToRate(m_settings.baudCode)));
  m_sink.LinkEvent(kLinkPortOpen, 0);
  if (!modem) {
    LinkUp();
    return true;
  }
  StartDialing();
  Pump();
  return m_phase != Phase::kClosed;
}

void CLinkImpl::StartDialing() {
  CModemDialer::Config cfg;
  cfg.init = m_settings.modemInit;
  cfg.dialMode = m_settings.dialMode;
  cfg.phone = m_settings.phone;
  cfg.maxRetries = std::max(0, m_settings.maxRetries);
  cfg.waitMs = m_settings.waitPeriod > 0 ? static_cast<std::uint32_t>(m_settings.waitPeriod) * 1000u : 45000u;
  cfg.pauseMs = static_cast<std::uint32_t>(std::max(0, m_settings.pausePeriod)) * 1000u;
  cfg.afterConnectMs = static_cast<std::uint32_t>(std::max(0, m_settings.waitAfterConnect)) * 1000u;
  cfg.commandMs = kReplyTimeoutMs;
  m_phase = Phase::kDialing;
  m_dialer.Start(cfg, Now());
}

// The modem lost the carrier but the port is sound: it dials again, as
// often as its settings allow, and the link is closed when that fails.
void CLinkImpl::CarrierLost() {
  if (m_phase != Phase::kUp) return;
  Log("the modem lost the carrier; dialling again");
  m_awaitFirst = false;
  m_redialing = true;
  m_sink.LinkEvent(kLinkReconnecting, 0);
  m_sink.LinkEvent(kLinkConnection, 0);
  StartDialing();
}

bool CLinkImpl::OpenTcp() {
  m_gatewayPort = GatewayPort(m_settings.norvexIni);
  const auto& table = m_settings.ipTable;
  if (table.empty()) Log("the IP table is empty");
  for (std::size_t i = 0; i < table.size(); ++i) {
    m_sink.LinkEvent(kLinkOpening, static_cast<long>(i + 1));
    std::string error;
    int fd = StartTcpConnect(table[i], m_gatewayPort, error);
    int state = fd < 0 ? -1 : FinishTcpConnect(fd, RealMs(kConnectTimeoutMs), error);
    if (state == 1) {
      m_channel.Attach(fd, true);
      m_ipIndex = static_cast<int>(i);
      Log("connected to " + table[i] + ":" + std::to_string(m_gatewayPort));
      m_sink.LinkEvent(kLinkPortOpen, 0);
      LinkUp();
      return true;
    }
    if (state == 0) error = "no answer";
    if (fd >= 0) ::close(fd);
    Log("cannot connect to " + table[i] + ":" + std::to_string(m_gatewayPort) + ": " + error);
  }
  return false;
}

// The line carries data: tell the engine and ask the devices for a first word.
void CLinkImpl::LinkUp() {
  m_phase = Phase::kUp;
  m_sink.LinkEvent(kLinkConnection, 1);
  m_sink.LinkEvent(kLinkConnecting, 0);
  m_awaitFirst = true;
  m_firstDeadline = Now() + kReplyTimeoutMs;
  std::string wire;
  FrameCommand("? 3", kFramePrefix, wire);
  SendLine(wire);
}

void CLinkImpl::Close() {
  if (m_phase == Phase::kClosed) return;
  Phase was = m_phase;
  if (m_modem && (was == Phase::kUp || was == Phase::kDialing)) HangUp();
  m_channel.Close();
  m_inbox.clear();
  if (m_pendingFd >= 0) ::close(m_pendingFd);
  m_pendingFd = -1;
  m_phase = Phase::kClosed;
  m_awaitFirst = false;
  m_redialing = false;
  m_dialer.Reset();
  Log("closed");
  m_log.Close();
  if (was == Phase::kUp || was == Phase::kDemo) m_sink.LinkEvent(kLinkConnection, 0);
}

void CLinkImpl::HangUp() {
  m_sink.LinkEvent(kLinkHangingUp, 0);
  Log("hanging up the modem");
  if (m_phase == Phase::kUp) {
    // The escape needs silence on both sides of it.
    Sleep(kModemGuardMs);
    m_log.Write("TX", "+++");
    m_channel.Write("+++", RealMs(kReplyTimeoutMs));
    std::string r = WaitModemResult(kReplyTimeoutMs + kModemGuardMs);
    if (r != "OK") Log("no OK to the escape");
  } else {
    m_channel.Write("\r", RealMs(kReplyTimeoutMs));  // aborts a dial in progress
  }
  m_log.Write("TX", "ATH");
  if (!m_channel.Write("ATH\r", RealMs(kReplyTimeoutMs))) return;
  std::string r = WaitModemResult(kReplyTimeoutMs);
  if (r.empty()) Log("no answer to ATH");
}

// The next modem result word, or empty after the time-out.
std::string CLinkImpl::WaitModemResult(std::uint32_t programMs) {
  std::uint32_t deadline = Now() + programMs;
  for (;;) {
    std::uint32_t now = Now();
    if (DeadlineReached(now, deadline)) return {};
    std::vector<RawLine> lines;
    bool alive = m_channel.Read(RealMs(deadline - now), lines, kReadBytesPerTurn);
    for (const RawLine& l : lines) {
      m_log.Write("RX", l.bytes);
      if (l.bytes == "OK" || CModemDialer::IsFailureResult(l.bytes)) return l.bytes;
    }
    if (!alive) return {};
  }
}

bool CLinkImpl::SendLine(const std::string& wire) {
  // Logged once on its way: the router answers meanwhile, and its answer
  // is read (and logged) only after this.
  const bool written = m_channel.Write(wire, RealMs(kReplyTimeoutMs));
  m_log.Write("TX", std::string_view(wire).substr(0, wire.size() - 1));
  if (!written) {
    Log("cannot write to the line");
    LineLost();
    return false;
  }
  // A lone carriage return is answered by nothing: timing the next reply
  // from it would count the pause after it as the router's response time.
  if (wire != "\r") m_meter.CommandSent(Now());
  return true;
}

// One bounded turn: reads (only while fewer than a turn's lines wait) and
// handles up to kLinesPerTurn lines; the rest waits for the next turn.
bool CLinkImpl::ReadLines(std::uint32_t programWaitMs) {
  bool alive = true;
  if (m_inbox.size() < kLinesPerTurn) {
    std::vector<RawLine> lines;
    alive = m_channel.Read(m_inbox.empty() ? RealMs(programWaitMs) : 0, lines, kReadBytesPerTurn);
    for (RawLine& raw : lines) m_inbox.push_back(std::move(raw));
  }
  // After the peer closed, what it said before is still handled first.
  for (std::size_t handled = 0; !m_inbox.empty() && (handled < kLinesPerTurn || !alive); ++handled) {
    RawLine raw = std::move(m_inbox.front());
    m_inbox.pop_front();
    HandleRaw(raw);
    // A sink call may have closed the link.
    if (m_phase == Phase::kClosed) {
      m_inbox.clear();
      return false;
    }
  }
  if (!alive) {
    LineLost();
    return false;
  }
  return true;
}

void CLinkImpl::HandleRaw(const RawLine& raw) {
  std::uint32_t now = Now();
  if (m_phase == Phase::kDialing) {
    m_dialer.OnLine(raw.bytes, now);
    return;
  }
  if (raw.tooLong) {
    m_log.Write("RX", raw.bytes.substr(0, 64) + "...");
    Drop(LineFaultName(LineFault::kTooLong));
    return;
  }
  m_log.Write("RX", raw.bytes);
  if (m_modem && raw.bytes == "NO CARRIER") {
    CarrierLost();
    return;
  }
  std::string text;
  LineFault fault = CheckReplyLine(raw.bytes, text);
  if (fault != LineFault::kNone) {
    Drop(LineFaultName(fault));
    return;
  }
  m_meter.ReplySeen(now);
  if (m_awaitFirst) {
    // The first word from the devices: the start-up window may go.
    m_awaitFirst = false;
    m_sink.LinkEvent(kLinkReady, 0);
  }
  m_sink.ReplySeen();
  HandleText(text);
}

// A line from the router that is not used: logged, traced, forgotten.
void CLinkImpl::Drop(const std::string& why) {
  m_log.Write("ER", "dropped: " + why);
  TraceChannel("comms", "router line dropped: %s\n", why.c_str());
}

void CLinkImpl::HandleText(const std::string& text) {
  m_sink.ForwardText(text.c_str());
  for (PrefixWait* w : m_prefixWaits)
    if (text.compare(0, w->prefix.size(), w->prefix) == 0) w->seen = true;

  Report r;
  switch (ParseReport(text, r)) {
    case ReportParse::kUnknown:
      m_log.Write("ER", "not a report, forwarded only");
      return;
    case ReportParse::kMalformed:
      Drop("malformed report");
      return;
    case ReportParse::kOk:
      break;
  }
  switch (r.kind) {
    case Report::kCrosspoint:
      for (TakeWait* w : m_takeWaits)
        if (w->dst == r.dst && w->src == r.src) w->levels &= static_cast<std::uint16_t>(~(1u << r.level));
      m_sink.ReportCrosspoint(r.level, r.dst, ReportedSource(r.src));
      break;
    case Report::kLock: m_sink.ReportLock(r.level, r.dst, r.owner, r.on); break;
    case Report::kProtect: m_sink.ReportProtect(r.level, r.dst, r.owner, r.on); break;
    case Report::kSignal: m_sink.ReportSourceParam(r.level, r.src, r.value); break;
    case Report::kKeepAlive: m_sink.KeepAliveAnswered(r.value); break;
    case Report::kDestParam: m_sink.ReportDestinationParam(r.level, r.dst, r.value); break;
    case Report::kReboot: m_sink.ReportReboot(r.owner, r.value); break;
    case Report::kOwnerName: m_sink.ReportOwnerName(r.owner, r.name.c_str()); break;
    case Report::kRefused: {
      const auto bit = static_cast<std::uint16_t>(1u << r.level);
      for (TakeWait* w : m_takeWaits) {
        if (w->dst != r.dst || !(w->levels & bit)) continue;
        w->levels &= static_cast<std::uint16_t>(~bit);
        w->refused |= bit;
      }
      m_sink.ReportTakeRefused(r.level, r.dst, r.value, r.owner);
      break;
    }
    case Report::kQueryEnd: m_sink.QueryAnswered(); break;
  }
}

bool CLinkImpl::WaitUntil(const std::function<bool()>& done, std::uint32_t programMs) {
  std::uint32_t deadline = Now() + programMs;
  // A router close by answers within tens of microseconds: for that long the
  // line is looked at rather than slept on (AnswerSpinHelps in Clock.h).
  const long long spinUntil = AnswerSpinHelps() ? RealNowNs() + kAnswerSpinNs : 0;
  // While the line is looked at, the engine's other work is let in at once
  // and then every half of that while, not on every look: a look at its
  // own clients costs more than one at the line, and the answer would wait
  // for it.
  long long serveAt = 0;
  while (!done()) {
    std::uint32_t now = Now();
    if (DeadlineReached(now, deadline) || m_phase != Phase::kUp) break;
    const long long realNow = RealNowNs();
    const bool look = m_inbox.empty() && realNow < spinUntil;
    ReadLines(look ? 0 : std::min<std::uint32_t>(deadline - now, kWaitSliceMs));
    if (done() || m_phase != Phase::kUp) break;
    if (look && realNow < serveAt) continue;
    serveAt = realNow + kAnswerSpinNs / 2;
    // Whatever the engine does here may send again; its waits stack on ours.
    m_sink.WaitingForRouter();
  }
  return done();
}

void CLinkImpl::LineLost() {
  if (m_phase != Phase::kUp) return;
  m_channel.Close();
  m_awaitFirst = false;
  if (m_modem) {
    Log("the line is gone");
    m_phase = Phase::kClosed;
    m_sink.LinkEvent(kLinkConnection, 0);
    m_sink.LinkEvent(kLinkNotOpened, 0);
    m_log.Close();
    return;
  }
  m_lostIndex = m_tcp ? m_ipIndex : 0;
  Log(m_tcp ? "connection to " + m_settings.ipTable[static_cast<std::size_t>(m_ipIndex)] + " lost"
            : std::string("the line is gone"));
  m_sink.LinkEvent(kLinkReconnecting, m_lostIndex);
  m_sink.LinkEvent(kLinkConnection, 0);
  // The serial line has no configured retries: it goes straight to the
  // background attempts.
  m_retriesLeft = m_tcp ? std::max(0, m_settings.ipRetries) : 0;
  m_backgroundPauseMs = kReconnectPauseMs;
  m_attemptNo = 0;
  m_phase = Phase::kReconnectWait;
  m_deadline = Now() + NextPause();
}

std::uint32_t CLinkImpl::NextPause() {
  if (m_retriesLeft > 0) {
    --m_retriesLeft;
    return kReconnectPauseMs;
  }
  if (m_backgroundPauseMs == kReconnectPauseMs && m_attemptNo > 0)
    Log("the configured reconnects failed; trying on in the background");
  m_backgroundPauseMs = std::min(m_backgroundPauseMs * 2, kReconnectPauseMaxMs);
  return m_backgroundPauseMs;
}

void CLinkImpl::ReconnectStep() {
  std::uint32_t now = Now();
  const auto& table = m_settings.ipTable;
  if (m_phase == Phase::kReconnectWait) {
    if (!DeadlineReached(now, m_deadline)) return;
    ++m_attemptNo;
    if (!m_tcp) {
      ReopenSerial();
      return;
    }
    int n = static_cast<int>(table.size());
    // Without failover the lost entry is tried again; with it the table is
    // walked from the entry after the lost one.
    m_connectIndex = m_settings.ipFailover == 1 ? (m_lostIndex + m_attemptNo) % n : m_lostIndex;
    std::string error;
    m_pendingFd = StartTcpConnect(table[static_cast<std::size_t>(m_connectIndex)], m_gatewayPort, error);
    if (m_pendingFd < 0) {
      ReconnectAttemptFailed(error);
      return;
    }
    m_phase = Phase::kConnecting;
    m_deadline = now + kConnectTimeoutMs;
  }
  if (m_phase == Phase::kConnecting) {
    std::string error;
    int state = FinishTcpConnect(m_pendingFd, 0, error);
    if (state == 0 && !DeadlineReached(Now(), m_deadline)) return;
    if (state != 1) {
      ::close(m_pendingFd);
      m_pendingFd = -1;
      ReconnectAttemptFailed(state == 0 ? "no answer" : error);
      return;
    }
    m_channel.Attach(m_pendingFd, true);
    m_pendingFd = -1;
    m_ipIndex = m_connectIndex;
    Reconnected(table[static_cast<std::size_t>(m_ipIndex)]);
  }
}

// The serial port is opened again by its name, looked up anew: the device
// may come back under the same name or the settings may name another.
bool CLinkImpl::ReopenSerial() {
  std::string device = SerialDevicePath(m_settings.commPort, m_settings.routerEngineIni);
  std::string error;
  int fd = OpenSerialLine(device, m_settings.baudCode, error);
  if (fd < 0) {
    ReconnectAttemptFailed(error);
    return false;
  }
  m_channel.Attach(fd, false);
  Reconnected(device);
  return true;
}

void CLinkImpl::Reconnected(const std::string& what) {
  m_phase = Phase::kUp;
  Log("reconnected to " + what);
  m_sink.LinkEvent(kLinkReconnected, m_tcp ? m_ipIndex : 0);
  m_sink.LinkEvent(kLinkConnection, 1);
}

void CLinkImpl::ReconnectAttemptFailed(const std::string& why) {
  std::string target = m_tcp ? m_settings.ipTable[static_cast<std::size_t>(m_connectIndex)] : "the port";
  Log("reconnect attempt " + std::to_string(m_attemptNo) + " to " + target + " failed: " + why);
  m_phase = Phase::kReconnectWait;
  m_deadline = Now() + NextPause();
}

void CLinkImpl::Pump() {
  m_backlog = false;
  switch (m_phase) {
    case Phase::kUp:
      ReadLines(0);
      m_backlog = m_phase == Phase::kUp && (!m_inbox.empty() || m_channel.LastReadFilled());
      if (m_phase == Phase::kUp && m_awaitFirst && DeadlineReached(Now(), m_firstDeadline)) {
        m_awaitFirst = false;
        Log("the devices do not answer");
        m_sink.LinkEvent(kLinkNoAnswer, 0);
      }
      break;
    case Phase::kDialing: {
      std::vector<RawLine> lines;
      bool alive = m_channel.Read(0, lines, kReadBytesPerTurn);
      for (const RawLine& raw : lines) m_dialer.OnLine(raw.bytes, Now());
      m_dialer.OnTick(Now());
      if (!alive || m_dialer.GetState() == CModemDialer::State::kFailed) {
        Log(alive ? "dialling failed" : "the line is gone while dialling");
        m_redialing = false;
        m_channel.Close();
        m_phase = Phase::kClosed;
        m_sink.LinkEvent(kLinkNotOpened, 0);
        m_log.Close();
      } else if (m_dialer.GetState() == CModemDialer::State::kConnected) {
        Log("modem connected: " + m_dialer.LastResult());
        m_channel.DropPending();
        if (m_redialing) m_sink.LinkEvent(kLinkReconnected, 0);
        m_redialing = false;
        LinkUp();
      }
      break;
    }
    case Phase::kReconnectWait:
    case Phase::kConnecting:
      ReconnectStep();
      break;
    default:
      break;
  }
}

int CLinkImpl::SendTake(const std::vector<TakeItem>& items, int requester) {
  for (const TakeItem& it : items) {
    bool ok = it.level >= 0 && it.level < kMaxLevels && it.dst >= 0 && it.dst < kMaxDestinations &&
              (it.src == -1 || it.src == kDisconnected || (it.src >= 0 && it.src < kMaxDestinations));
    if (!ok) {
      m_log.Write("ER", "take refused: level " + std::to_string(it.level) + ", destination " +
                            std::to_string(it.dst) + ", source " + std::to_string(it.src) + " out of range");
      return kCommNoAnswer;
    }
  }
  if (m_phase == Phase::kDemo) {
    for (const TakeItem& it : items) m_sink.ReportCrosspoint(it.level, it.dst, ReportedSource(WireSource(it.src)));
    return kCommOk;
  }
  if (m_phase != Phase::kUp) return kCommNotOpen;

  // One line per (destination, source), levels in the order first named.
  std::vector<TakeWait> groups;
  for (const TakeItem& it : items) {
    int src = WireSource(it.src);
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const TakeWait& w) { return w.dst == it.dst && w.src == src; });
    if (g == groups.end()) {
      groups.push_back(TakeWait{0, it.dst, src, 0});
      g = groups.end() - 1;
    }
    g->levels |= static_cast<std::uint16_t>(1u << it.level);
  }
  int result = kCommOk;
  for (TakeWait& g : groups) {
    TakeWait wait = g;
    m_takeWaits.push_back(&wait);
    for (int attempt = 0; attempt < kTakeTries && wait.levels != 0 && m_phase == Phase::kUp; ++attempt) {
      std::string wire;
      FrameCommand(FormatTake(wait.levels, wait.dst, wait.src, requester), kFrameChecksum, wire);
      if (!SendLine(wire)) break;
      WaitUntil([&wait] { return wait.levels == 0; }, kReplyTimeoutMs);
    }
    m_takeWaits.erase(std::find(m_takeWaits.begin(), m_takeWaits.end(), &wait));
    if (wait.refused != 0) {
      m_log.Write("ER", "take refused: " + FormatTake(wait.refused, wait.dst, wait.src, requester));
      result = kCommNoAnswer;
    }
    if (wait.levels != 0) {
      m_log.Write("ER", "take not acknowledged: " + FormatTake(wait.levels, wait.dst, wait.src, requester));
      result = kCommNoAnswer;
    }
  }
  return result;
}

int CLinkImpl::SendLockLike(char kind, int level, int dst, int owner, bool on) {
  if (m_phase == Phase::kDemo) return kCommOk;
  if (m_phase != Phase::kUp) return kCommNotOpen;
  if (level < 0 || level >= kMaxLevels || dst < 0 || dst >= kMaxDestinations || owner < 0 || owner > 0xFFFF) {
    m_log.Write("ER", std::string(1, kind) + " command refused: out of range");
    return kCommNoAnswer;
  }
  std::string wire;
  FrameCommand(FormatLockCommand(kind, level, dst, owner, on), kFrameChecksum, wire);
  return SendLine(wire) ? kCommOk : kCommNoAnswer;
}

int CLinkImpl::SendCommand(const char* line, const char* expectedPrefix, int flags) {
  if (m_phase != Phase::kUp || !line) return 0;
  std::string wire;
  if (!FrameCommand(line, flags, wire)) {
    m_log.Write("ER", "command refused: " + std::string(line));
    return 0;
  }
  std::string prefix = expectedPrefix ? std::string(expectedPrefix).substr(0, kMaxExpectedPrefix) : std::string();
  bool wait = !(prefix.empty() || prefix == " ");
  PrefixWait pw{prefix, false};
  if (wait) m_prefixWaits.push_back(&pw);
  bool sent = SendLine(wire);
  if (sent && wait) WaitUntil([&pw] { return pw.seen; }, kReplyTimeoutMs);
  if (wait) m_prefixWaits.erase(std::find(m_prefixWaits.begin(), m_prefixWaits.end(), &pw));
  if (!sent) return 0;
  return (!wait || pw.seen) ? 1 : 0;
}

// ---- CNorvexLink

CNorvexLink::CNorvexLink(IEngineSink& sink) : m_impl(std::make_unique<CLinkImpl>(sink)) {}
CNorvexLink::~CNorvexLink() = default;

bool CNorvexLink::Open(const NorvexSettings& settings) { return m_impl->Open(settings); }
void CNorvexLink::Close() { m_impl->Close(); }
bool CNorvexLink::IsOpen() const { return m_impl->m_phase != CLinkImpl::Phase::kClosed; }
bool CNorvexLink::IsConnected() const {
  return m_impl->m_phase == CLinkImpl::Phase::kUp || m_impl->m_phase == CLinkImpl::Phase::kDemo;
}
bool CNorvexLink::IsDemo() const { return m_impl->m_phase == CLinkImpl::Phase::kDemo; }
bool CNorvexLink::HasBacklog() const { return m_impl->m_backlog; }
void CNorvexLink::Pump() {
  m_impl->Pump();
  m_impl->m_log.Flush();
}

int CNorvexLink::CommSendTake(const std::vector<TakeItem>& items, int requester) {
  return m_impl->SendTake(items, requester);
}

int CNorvexLink::CommSendTake(std::uint16_t levelMask, int dst, int src, int requester) {
  std::vector<TakeItem> items;
  for (int level = 0; level < kMaxLevels; ++level)
    if (levelMask & (1u << level)) items.push_back(TakeItem{level, dst, src});
  if (items.empty()) return kCommOk;
  return m_impl->SendTake(items, requester);
}

int CNorvexLink::CommSendLock(int level, int dst, int owner, bool on) {
  return m_impl->SendLockLike('L', level, dst, owner, on);
}

int CNorvexLink::CommSendProtect(int level, int dst, int owner, bool on) {
  return m_impl->SendLockLike('P', level, dst, owner, on);
}

int CNorvexLink::SendCommand(const char* line, const char* expectedPrefix, int flags) {
  return m_impl->SendCommand(line, expectedPrefix, flags);
}

int CNorvexLink::GetResponseTime() const { return m_impl->m_meter.Get(); }
int CNorvexLink::GetIpIndex() const {
  return (m_impl->m_phase == CLinkImpl::Phase::kUp && m_impl->m_ipIndex >= 0) ? m_impl->m_ipIndex : -1;
}
std::string CNorvexLink::GetLogPath() const { return m_impl->m_log.Path(); }

}  // namespace norvex
