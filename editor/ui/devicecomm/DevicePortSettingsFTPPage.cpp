/*
 * Shows the frame's FTP login, cleans the texts while they are typed and writes them back when the
 * page is left or applied. Every access to the frame goes through Frame(), which is null for other
 * devices and turns loading and writing off. Each edit's change handler runs CleanEdit, so pasted
 * text is filtered like typed text. SetDevice has to be called before the page is created, because
 * OnInitDialog loads the login only once.
 */
#include "editor/ui/devicecomm/DevicePortSettingsFTPPage.h"

#include <cstring>

#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CDevicePortSettingsFTPPage, CPropertyPage)

namespace {

using FtpPage = CDevicePortSettingsFTPPage;

constexpr const char* kForbiddenNameText =
    "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\n"
    "or any non-printable ASCII characters.";
constexpr const char* kForbiddenNameChars = "!#$%&'()*+,./:;<=>?@[\\]^{|}~";

const DialogTemplate& FtpLoginTemplate() {
  using namespace dlg;
  static const DialogTemplate t{FtpPage::IDD,
                                "FTP Login",
                                250,
                                140,
                                WS_CHILD | WS_CAPTION,
                                {
                                    GROUPBOX("FTP Login", IDC_STATIC, 7, 7, 236, 80),
                                    LTEXT("Username:", IDC_STATIC, 18, 24, 60, 10),
                                    EDITTEXT(FtpPage::IDC_USERNAME, 82, 22, 110, 12, ES_AUTOHSCROLL),
                                    LTEXT("Password:", IDC_STATIC, 18, 44, 60, 10),
                                    EDITTEXT(FtpPage::IDC_PASSWORD, 82, 42, 110, 12, ES_AUTOHSCROLL | ES_PASSWORD),
                                    LTEXT("Confirm:", IDC_STATIC, 18, 64, 60, 10),
                                    EDITTEXT(FtpPage::IDC_CONFIRM, 82, 62, 110, 12, ES_AUTOHSCROLL | ES_PASSWORD),
                                }};
  return t;
}

}  // namespace

CDevicePortSettingsFTPPage::CDevicePortSettingsFTPPage() : CPropertyPage(FtpLoginTemplate()) {
  MapControl(EN_CHANGE, IDC_USERNAME, &CDevicePortSettingsFTPPage::OnUserNameChange);
  // The password texts are cleaned without a word.
  MapControl(EN_CHANGE, IDC_PASSWORD, std::function<void()>([this] { CleanEdit(IDC_PASSWORD); }));
  MapControl(EN_CHANGE, IDC_CONFIRM, std::function<void()>([this] { CleanEdit(IDC_CONFIRM); }));
}

void CDevicePortSettingsFTPPage::SetDevice(CNX_DownloadableDevice* pDevice) {
  m_pDevice = pDevice;
  // Reset first, so a page given another device forgets the type of the former one.
  m_nDeviceType = 0;
  if (pDevice != nullptr && pDevice->IsRouterFrame() && pDevice->GetDeviceType() == CStravelRouter::kTypeCode)
    m_nDeviceType = CStravelRouter::kTypeCode;
}

CStravelRouter* CDevicePortSettingsFTPPage::Frame() const {
  return m_nDeviceType == CStravelRouter::kTypeCode ? dynamic_cast<CStravelRouter*>(m_pDevice) : nullptr;
}

CString CDevicePortSettingsFTPPage::RemoveForbidden(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    const auto code = static_cast<unsigned char>(c);
    // strchr also finds the terminating zero of the list, so a zero character has to be excluded
    // before the search. "lab#1/a" comes out as "lab1a".
    if (code > 128 || (c != '\0' && std::strchr(kForbiddenNameChars, c) != nullptr)) continue;
    out += c;
  }
  return out;
}

BOOL CDevicePortSettingsFTPPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CStravelRouter* frame = Frame()) {
    // The limits apply to what the user types, not to texts set by the program. Both password
    // edits share one limit, so a full-length password can still be confirmed.
    static_cast<CEdit*>(GetDlgItem(IDC_USERNAME))->SetLimitText(kUserNameLength);
    static_cast<CEdit*>(GetDlgItem(IDC_PASSWORD))->SetLimitText(kPasswordLength);
    static_cast<CEdit*>(GetDlgItem(IDC_CONFIRM))->SetLimitText(kPasswordLength);
    const CString user = frame->GetFtpUserName();
    // A frame without a user name shows the default one. Since WriteLogin stores whatever the edit
    // holds, leaving the page puts that default into the frame.
    SetDlgItemText(IDC_USERNAME, user.IsEmpty() ? CString(CStravelRouter::kDefaultFtpUser) : user);
    SetDlgItemText(IDC_PASSWORD, frame->GetFtpPassword());
    SetDlgItemText(IDC_CONFIRM, frame->GetFtpPassword());
  }
  return TRUE;
}

BOOL CDevicePortSettingsFTPPage::CleanEdit(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  const CString cleaned = RemoveForbidden(text);
  if (cleaned == text) return FALSE;
  // Putting the text back raises the change again; it is clean then.
  SetDlgItemText(nId, cleaned);
  // Setting the text moves the caret, and the next typed character would otherwise not follow the
  // last one.
  PutCaretAtEnd(nId);
  return TRUE;
}

void CDevicePortSettingsFTPPage::PutCaretAtEnd(int nId) {
  const int length = GetDlgItem(nId)->GetWindowTextLength();
  static_cast<CEdit*>(GetDlgItem(nId))->SetSel(length, length);
}

void CDevicePortSettingsFTPPage::OnUserNameChange() {
  // Putting the cleaned text back calls this handler again from inside CleanEdit. That inner call
  // finds nothing to remove and returns here, so the message appears once per change.
  if (!CleanEdit(IDC_USERNAME)) return;
  ShowMessageBox(this, kForbiddenNameText, "Invalid Name", MB_OK | MB_ICONWARNING);
  // Typing goes on where it stopped.
  PutCaretAtEnd(IDC_USERNAME);
}

void CDevicePortSettingsFTPPage::WriteLogin() {
  CStravelRouter* frame = Frame();
  if (frame == nullptr) return;
  CString user, password;
  GetDlgItemText(IDC_USERNAME, user);
  GetDlgItemText(IDC_PASSWORD, password);
  frame->SetFtpUserName(user);
  frame->SetFtpPassword(password);
}

BOOL CDevicePortSettingsFTPPage::CheckConfirmation() {
  if (!IsWindowVisible()) return TRUE;
  CString password, confirm;
  GetDlgItemText(IDC_PASSWORD, password);
  GetDlgItemText(IDC_CONFIRM, confirm);
  // An empty password passes whatever "Confirm" holds. Otherwise the two texts must match exactly,
  // including case.
  if (password.IsEmpty() || password == confirm) return TRUE;
  ShowMessageBox(this, "Please confirm login password before continue.", "Communication Settings",
                 MB_OK | MB_ICONWARNING);
  GetDlgItem(IDC_CONFIRM)->SetFocus();
  return FALSE;
}

BOOL CDevicePortSettingsFTPPage::OnKillActive() {
  if (Frame() == nullptr) return CPropertyPage::OnKillActive();
  WriteLogin();
  // When the check fails the page stays in front, but the frame already holds the typed login.
  // Only the copy kept by the sheet's caller can bring the former one back.
  return CheckConfirmation() && CPropertyPage::OnKillActive();
}

BOOL CDevicePortSettingsFTPPage::OnApply() {
  if (Frame() != nullptr) {
    // Refusing here keeps the sheet open with the frame's login untouched by this call.
    if (!CheckConfirmation()) return FALSE;
    WriteLogin();
  }
  return CPropertyPage::OnApply();
}
