#include "editor/ui/families/morvessa/MorvessaParametricSettings.h"

#include <memory>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"
#include "platform/core/Collections.h"

const char* const kMorvessaReclockerDownloadText =
    "For the changes to the Reclocker settings to become effective, you must perform a download.";

bool HasMorvessaParametricSettings(const CNX_MorvessaRouter& frame) {
  CByteArray options;
  return frame.GetSwitchModuleOptions(options) > 0;
}

int RunMorvessaParametricSettings(CNX_MorvessaRouter& frame, CWnd* pParent,
                                  const std::function<void()>& markModified) {
  int status = -1;
  if (!HasMorvessaParametricSettings(frame)) return status;
  RegisterMorvessaInterface();
  // The channel's window hears the engine's lines: a child of the caller,
  // else of the window that relays them.
  CWnd* pHost = pParent;
  if (pHost == nullptr)
    if (CCopyDataRelay* relay = GetCopyDataRelay()) pHost = relay->GetRelayWindow();
  std::unique_ptr<CNX_DownloadableDeviceInterface> made(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CNX_MorvessaRouter::kTypeCode, pHost));
  auto* channel = dynamic_cast<CNX_MorvessaInterface*>(made.get());
  if (channel == nullptr) return status;
  const CNX_EditorContext& context = GetEditorContext();
  channel->Connect(nullptr);
  channel->SetDeviceAddress(context.GetPreferenceInt("EditorAddress", 0));
  channel->SetConnectionKind(context.GetDeviceInterfaceMode());
  // The "@ " prefix without a check: the queries end in hexadecimal
  // digits, which a check after them would make ambiguous to the frame.
  channel->SetCommandFlags(4);
  channel->SetFrameID(frame.GetFrameID());
  channel->SetTargetFrameID(frame.GetFrameID());
  CString name, caption;
  frame.GetFrameName(name);
  caption.Format("Parametric Settings - %s (%d)", name.GetString(), frame.GetFrameID());
  CNX_MorvessaParametricMain sheet(caption, &frame, channel, &status, pParent, 0, markModified);
  sheet.DoModal();
  return status;
}
