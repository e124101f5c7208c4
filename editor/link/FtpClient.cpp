/*
 * Drives an FTP session through libcurl while the user interface stays alive. Login, folder
 * changes, transfers, deletes and PWD all go through Run, which sets every option anew on one easy
 * handle, turns the multi handle with waits of at most 20 ms, and settles error, reply and session
 * state. Callbacks inside libcurl collect reply lines and progress in Impl. Connect must succeed
 * before the other operations, and it alone clears the abort flag. The idle callback may call back
 * into the client during a transfer, so m_busy refuses nested calls and defers Disconnect.
 */
#include "editor/link/FtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr const char* kTrace = "devicecomm";
// Real time between two turns of the message loop while libcurl works.
constexpr int kServeIntervalMs = 20;
// Program-time limits of a session.
constexpr DWORD kConnectTimeoutMs = 20000;
constexpr DWORD kReplyTimeoutMs = 30000;
// What is kept of the server's replies: the last lines, each cut short.
constexpr size_t kKeptReplies = 8;
constexpr size_t kReplyLineMax = 4096;
// The longest folder a PWD reply may name.
constexpr size_t kMaxFolderLength = 259;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void EnsureCurl() { static CurlGlobal global; }

// What the server did when a call failed, as a message tells it after the
// file: its refusal in its own words, the connection it refused or closed,
// the wait it let run out, or an answer that does not fit.
CString ServerAccount(CURLcode result, int reply, const CString& replyText, const CString& errorText) {
  if (reply >= 400 && !replyText.IsEmpty()) return "the server answered \"" + replyText + "\"";
  CString text;
  switch (result) {
    case CURLE_COULDNT_CONNECT:
      text = "the server refused the connection";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      // No greeting yet: the connection's wait, else a reply's.
      text.Format("the server did not answer within %lu s",
                  static_cast<unsigned long>((reply == 0 ? kConnectTimeoutMs : kReplyTimeoutMs) / 1000));
      break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      text = "the server closed the connection";
      break;
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
      if (!replyText.IsEmpty()) return "the server answered \"" + replyText + "\", which does not fit";
      text = errorText;
      break;
    default:
      text = errorText;
      break;
  }
  if (!replyText.IsEmpty()) text += " (its last reply: \"" + replyText + "\")";
  return text;
}

// Failures after which the session still stands: the device refused one
// request and answered it.
bool KeepsSession(CURLcode code) {
  switch (code) {
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_DISK_FULL:
    // Run also reports a finished download that could not be renamed as CURLE_WRITE_ERROR, so a
    // local file problem does not cost the login.
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The easy handle keeps raw pointers to errbuf and to this object, so an Impl must stay at its
// address while easy exists; the client holds it by unique_ptr and cannot be copied.
struct CFtpClient::Impl {
  CURL* easy = nullptr;
  // Also holds the live connection between calls, which is how one login serves many Runs.
  CURLM* multi = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  std::deque<std::string> replies;
  std::string partial;
  curl_off_t lastProgress = -1;
  std::chrono::steady_clock::time_point lastServed{};
  CFtpClient* owner = nullptr;
  bool sending = false;

  Impl() {
    EnsureCurl();
    multi = curl_multi_init();
  }
  ~Impl() {
    DropEasy();
    if (multi) curl_multi_cleanup(multi);
  }
  void DropEasy() {
    if (easy) curl_easy_cleanup(easy);  // says QUIT when the session stands
    easy = nullptr;
  }

  // Cuts libcurl's header data into lines without their CR LF and keeps the last eight. Bytes
  // beyond 4096 in a line are dropped, but its end is still found. Returning less than n would
  // make libcurl end the transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    std::string& line = self->partial;
    for (size_t i = 0; i < n; ++i) {
      char c = data[i];
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        self->replies.push_back(line);
        if (self->replies.size() > kKeptReplies) self->replies.pop_front();
        line.clear();
      } else if (line.size() < kReplyLineMax) {
        line.push_back(c);
      }
    }
    return n;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* self = static_cast<Impl*>(user);
    CFtpClient* owner = self->owner;
    // Once an upload's last bytes sit in the socket's buffers, libcurl waits
    // for the server's closing reply without returning (a throttled or slow
    // server takes as long as it needs to read them), calling only this about
    // once a second: the message loop is served from here too, so that the
    // window stays alive and a Cancel pressed meanwhile ends the wait.
    const auto now = std::chrono::steady_clock::now();
    if (owner->m_idle && now - self->lastServed >= std::chrono::milliseconds(kServeIntervalMs)) {
      self->lastServed = now;
      owner->m_idle();
    }
    // Tested after the idle call, which may have run SetAbort; a nonzero return makes libcurl end
    // the transfer with CURLE_ABORTED_BY_CALLBACK.
    if (owner->m_abort) return 1;
    curl_off_t done = self->sending ? ulnow : dlnow;
    if (done > 0 && done != self->lastProgress) {
      self->lastProgress = done;
      if (owner->m_progress) owner->m_progress(static_cast<ULONGLONG>(done));
    }
    return owner->m_abort ? 1 : 0;
  }
};

CFtpClient::CFtpClient() : m_impl(std::make_unique<Impl>()) {
  m_impl->owner = this;
  m_idle = [] { PumpMessages(); };
}

CFtpClient::~CFtpClient() = default;

// Only stores the values. BuildUrl reads address and port again for every Run, so a change after
// Connect already steers the next call.
void CFtpClient::SetServerAddress(const char* address, UINT port) {
  m_address = address ? address : "";
  m_port = port;
}

void CFtpClient::SetUserName(const char* user) { m_user = user ? user : ""; }
void CFtpClient::SetPassword(const char* password) { m_password = password ? password : ""; }
void CFtpClient::SetTransferType(int type) { m_type = type == TYPE_BINARY ? TYPE_BINARY : TYPE_TEXT; }

// Emptying m_serverAccount makes DescribeFailure fall back to this text; Run fills the account
// afterwards when libcurl reported the failure.
void CFtpClient::Fail(long code, const char* text) {
  m_errorCode = code;
  m_errorText = text ? text : "";
  m_serverAccount.Empty();
}

// Starts over from any idle state: drops the old session, clears an earlier abort and goes back to
// the login folder. Inside a running call it returns FALSE and leaves the error fields as they
// were.
BOOL CFtpClient::Connect() {
  if (m_busy) return FALSE;
  Disconnect();
  m_abort = false;
  m_folder.Empty();
  return Run(Op::Login, nullptr, nullptr);
}

// m_folder has to change before Run, because BuildUrl makes the folder steps from it; on failure
// the old folder is put back, so later calls still work from there.
BOOL CFtpClient::ChangeFolder(const char* folder) {
  CString previous = m_folder;
  m_folder = folder ? folder : "";
  if (Run(Op::Folder, nullptr, nullptr)) return TRUE;
  m_folder = previous;
  return FALSE;
}

BOOL CFtpClient::SendFile(const char* localPath, const char* remoteName) {
  return Run(Op::Send, remoteName, localPath);
}

BOOL CFtpClient::ReceiveFile(const char* remoteName, const char* localPath) {
  return Run(Op::Receive, remoteName, localPath);
}

BOOL CFtpClient::DeleteFile(const char* remoteName) { return Run(Op::Delete, remoteName, nullptr); }

BOOL CFtpClient::GetCurrentFolder(CString& folder) {
  if (!Run(Op::Pwd, nullptr, nullptr)) return FALSE;
  // Run sends PWD as its last command, so the reply is the last line collected.
  const std::string reply = m_impl->replies.empty() ? std::string() : m_impl->replies.back();
  if (!ParsePwdReply(reply.data(), reply.size(), folder)) {
    TraceChannel(kTrace, "FTP: the current folder reply is not usable (%zu characters)\n", reply.size());
    Fail(ERROR_GENERAL, "The device's current folder reply is not usable.");
    return FALSE;
  }
  return TRUE;
}

// Example: the reply 257 "/a""b" current gives /a"b; text after the closing quote is ignored. The
// folder argument is written only on success.
BOOL CFtpClient::ParsePwdReply(const char* reply, size_t length, CString& folder) {
  if (!reply || length < 5 || std::string(reply, 3) != "257" || (reply[3] != ' ' && reply[3] != '-')) return FALSE;
  size_t i = 4;
  while (i < length && reply[i] == ' ') ++i;
  if (i >= length || reply[i] != '"') return FALSE;
  std::string path;
  for (++i; i < length; ++i) {
    if (reply[i] == '"') {
      if (i + 1 < length && reply[i + 1] == '"') {
        path.push_back('"');
        ++i;
        continue;
      }
      // The doubled-quote branch above adds a character without a length test, so the limit is
      // tested again here: 259 characters pass, 260 fail.
      if (path.size() > kMaxFolderLength) return FALSE;
      folder = path.c_str();
      return TRUE;
    }
    if (reply[i] == '\0') return FALSE;
    path.push_back(reply[i]);
    if (path.size() > kMaxFolderLength) return FALSE;
  }
  return FALSE;  // no closing quote
}

// Only sets the flag; a running call sees it at its next turn or progress callback. It stays set,
// and Run keeps refusing, until Connect clears it.
void CFtpClient::SetAbort() { m_abort = true; }

void CFtpClient::Disconnect() {
  // Dropping the handle now would free it while Run still uses it further up the stack; Run calls
  // Disconnect again once it has left its loop.
  if (m_busy) {
    // Inside a running call (a timer during the wait): end it first.
    m_disconnectPending = true;
    m_abort = true;
    return;
  }
  m_impl->DropEasy();
  m_state = STATE_NOT_CONNECTED;
}

CString CFtpClient::BuildUrl(const char* remoteName) const {
  UINT port = m_port ? m_port : GetProfileInt("DeviceNetwork", "FtpPort", 21);
  CString host = m_address;
  // An IPv6 address needs brackets, or its colons would run into the port's.
  if (host.Find(':') >= 0) host = "[" + host + "]";
  CString url;
  url.Format("ftp://%s:%u/", static_cast<const char*>(host), port);
  // Each folder step is one CWD from the login folder.
  std::string folder = static_cast<const char*>(m_folder);
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    // Leading, trailing and doubled slashes give empty steps, which are skipped: "/apache/bin"
    // becomes "apache/bin/" and "devfs:/" becomes "devfs%3A/". The final slash makes libcurl take
    // the last step as a folder, not as a file.
    if (end > start) {
      std::string part = folder.substr(start, end - start);
      char* esc = curl_easy_escape(m_impl->easy, part.c_str(), static_cast<int>(part.size()));
      url += esc;
      url += "/";
      curl_free(esc);
    }
    start = end + 1;
  }
  if (remoteName && *remoteName) {
    char* esc = curl_easy_escape(m_impl->easy, remoteName, 0);
    url += esc;
    curl_free(esc);
  }
  return url;
}

// Checks the call, sets the options, drives the transfer and settles the state. The early returns
// come before m_busy is set and before anything is sent, so they leave the session as it was.
BOOL CFtpClient::Run(Op op, const char* remoteName, const char* localPath) {
  if (m_busy) {
    Fail(ERROR_GENERAL, "The FTP session is busy.");
    return FALSE;
  }
  if (op != Op::Login && m_state != STATE_CONNECTED) {
    Fail(ERROR_GENERAL, "Not connected.");
    return FALSE;
  }
  if (m_abort) {
    Fail(ERROR_ABORTED, "The transfer was aborted.");
    return FALSE;
  }
  if ((op == Op::Send || op == Op::Receive || op == Op::Delete) && (!remoteName || !*remoteName)) {
    Fail(ERROR_GENERAL, "No remote file name.");
    return FALSE;
  }
  Impl& im = *m_impl;
  if (!im.easy) im.easy = curl_easy_init();
  if (!im.easy || !im.multi) {
    Fail(ERROR_GENERAL, "The FTP library is not available.");
    return FALSE;
  }
  CURL* e = im.easy;
  // Clears the options of the previous operation, such as NOBODY or UPLOAD, but not the live
  // connection.
  curl_easy_reset(e);

  FILE* file = nullptr;
  CString partPath;
  if (op == Op::Send) {
    file = std::fopen(localPath ? localPath : "", "rb");
    if (!file) {
      Fail(ERROR_GENERAL, "The local file cannot be read.");
      return FALSE;
    }
  } else if (op == Op::Receive) {
    // The download goes to a side file, "x.cfg" to "x.cfg.part", and takes its real name only when
    // complete; until then a file already at localPath keeps its content.
    partPath = CString(localPath ? localPath : "") + ".part";
    file = std::fopen(partPath, "wb");
    if (!file) {
      Fail(ERROR_GENERAL, "The local file cannot be written.");
      return FALSE;
    }
  }

  const CString url = BuildUrl(remoteName);
  curl_easy_setopt(e, CURLOPT_URL, static_cast<const char*>(url));
  curl_easy_setopt(e, CURLOPT_USERNAME, static_cast<const char*>(m_user));
  curl_easy_setopt(e, CURLOPT_PASSWORD, static_cast<const char*>(m_password));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, im.errbuf);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ScaleTimeout(kConnectTimeoutMs)));
  // This option takes whole seconds: the scaled wait is rounded up and never falls below 1, so
  // 30000 ms gives 30 and 250 ms gives 1.
  curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                   std::max(1L, static_cast<long>((ScaleTimeout(kReplyTimeoutMs) + 999) / 1000)));
  curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, m_type == TYPE_TEXT ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &im);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &im);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_slist* post = nullptr;
  switch (op) {
    case Op::Login:
    case Op::Folder:
      // With NOBODY libcurl logs in and walks the folder steps but moves no file, so success means
      // the login or the folder was accepted.
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      break;
    case Op::Send:
      curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(e, CURLOPT_READDATA, file);
      break;
    case Op::Receive:
      curl_easy_setopt(e, CURLOPT_WRITEDATA, file);
      break;
    case Op::Delete: {
      std::string cmd = std::string("DELE ") + remoteName;
      // Post-quote commands go out after the folder steps, so the bare name is looked up in the
      // current folder.
      post = curl_slist_append(post, cmd.c_str());
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      curl_easy_setopt(e, CURLOPT_POSTQUOTE, post);
      break;
    }
    case Op::Pwd:
      post = curl_slist_append(post, "PWD");
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      curl_easy_setopt(e, CURLOPT_POSTQUOTE, post);
      break;
  }
  im.errbuf[0] = 0;
  im.replies.clear();
  im.partial.clear();
  im.lastProgress = -1;
  im.sending = op == Op::Send;

  // From here until the flag is cleared, callbacks may re-enter the client; m_busy makes Run and
  // Connect refuse and Disconnect wait.
  m_busy = true;
  curl_multi_add_handle(im.multi, e);
  CURLcode result = CURLE_OK;
  bool done = false;
  bool aborted = false;
  while (!done) {
    int running = 0;
    curl_multi_perform(im.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(im.multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
        // Copied now, because msg does not outlive curl_multi_remove_handle.
        result = msg->data.result;
        done = true;
      }
    }
    // A finished transfer keeps its own result, even if SetAbort came during the same turn.
    if (done) break;
    if (m_abort) {
      aborted = true;
      break;
    }
    curl_multi_poll(im.multi, nullptr, 0, kServeIntervalMs, nullptr);
    if (m_idle) m_idle();
    if (m_abort) {
      aborted = true;
      break;
    }
  }
  curl_multi_remove_handle(im.multi, e);
  m_busy = false;
  long reply = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply);
  m_replyCode = static_cast<int>(reply);
  // The server's line of that code: a refusal says why in its own words.
  m_replyText.Empty();
  const std::string code = std::to_string(reply);
  // Searches from the newest line, so a multi-line reply yields its last one: of "550-No room" and
  // "550 Failed" it takes the second.
  for (auto it = im.replies.rbegin(); reply > 0 && it != im.replies.rend(); ++it) {
    if (it->compare(0, code.size(), code) == 0) {
      m_replyText = it->c_str();
      break;
    }
  }
  if (post) curl_slist_free_all(post);
  // Closing writes out the buffered rest, which has to happen before the rename below.
  if (file) std::fclose(file);
  // An abort either ends the loop itself or comes back as a CURLcode when OnProgress returned 1;
  // both count the same.
  if (aborted || result == CURLE_ABORTED_BY_CALLBACK) aborted = true;

  BOOL ok = !aborted && result == CURLE_OK;
  if (op == Op::Receive) {
    if (ok && std::rename(partPath, localPath) != 0) {
      ok = FALSE;
      result = CURLE_WRITE_ERROR;
    }
    if (!ok) std::remove(partPath);
  }
  if (ok) {
    if (op == Op::Login) m_state = STATE_CONNECTED;
    m_errorCode = 0;
    m_errorText.Empty();
    m_serverAccount.Empty();
  } else if (aborted) {
    Fail(ERROR_ABORTED, "The transfer was aborted.");
    // An interrupted transfer leaves the session unusable.
    m_impl->DropEasy();
    m_state = STATE_NOT_CONNECTED;
  } else {
    CString text = im.errbuf[0] ? im.errbuf : curl_easy_strerror(result);
    long code = ERROR_GENERAL;
    if (op == Op::Send && (m_replyCode == 452 || m_replyCode == 552)) code = ERROR_SERVER_FULL;
    Fail(code, text);
    // Must follow Fail, which empties the account.
    m_serverAccount = ServerAccount(result, m_replyCode, m_replyText, text);
    TraceChannel(kTrace, "FTP: %s failed (reply %d): %s\n",
                 op == Op::Login ? "login" : op == Op::Folder ? "change folder" : op == Op::Send ? "send"
                 : op == Op::Receive ? "receive" : op == Op::Delete ? "delete" : "current folder",
                 m_replyCode, static_cast<const char*>(text));
    if (op == Op::Login || !KeepsSession(result)) {
      m_impl->DropEasy();
      m_state = STATE_NOT_CONNECTED;
    }
  }
  // m_busy is false by now, so this Disconnect takes effect instead of deferring again. The call's
  // own result is still returned, and can be TRUE with the session gone.
  if (m_disconnectPending) {
    m_disconnectPending = false;
    Disconnect();
  }
  return ok;
}

CString CFtpClient::DescribeFailure() const {
  if (!m_serverAccount.IsEmpty()) return m_serverAccount;
  return m_errorText.IsEmpty() ? CString("the transfer did not complete") : m_errorText;
}

// Examples: 1023 gives "1023", 1024 gives "1K", 1048576 gives "1024K" and 1049600 (k = 1025) gives
// "1M". The divisions cut and never round up.
CString FormatTransferSize(ULONGLONG bytes) {
  CString text;
  const ULONGLONG k = bytes / 1024;
  if (k == 0) {
    text.Format("%llu", static_cast<unsigned long long>(bytes));
  } else if (k <= 1024) {
    text.Format("%lluK", static_cast<unsigned long long>(k));
  } else {
    const ULONGLONG m = bytes / 1048576;
    const ULONGLONG t = (bytes % 1048576) / 102400;
    if (t > 0)
      text.Format("%llu.%lluM", static_cast<unsigned long long>(m), static_cast<unsigned long long>(t));
    else
      text.Format("%lluM", static_cast<unsigned long long>(m));
  }
  return text;
}
