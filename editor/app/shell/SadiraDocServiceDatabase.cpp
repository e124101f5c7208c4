// The whole database through the router service, as a workstation launch
// asks for it: the load fills the document from one configuration and view
// (connection settings, icons and router image, salvos, commands, devices);
// the save makes sure both exist and writes everything back under a small
// progress window, then reports the save to the service.
#include <memory>
#include <string>
#include <vector>

#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/SaveProgressDialog.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/comm/bridge/ServiceTable.h"
#include "engine/RouterEngine.h"
#include "engine/service/ServiceActivation.h"
#include "engine/service/ServiceConnection.h"
#include "platform/com/Columns.h"
#include "platform/com/ComError.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char kCaption[] = "Tessaline";
constexpr const char kApplicationName[] = "Trevanor Router Engine Database";
constexpr const char kNoConnection[] = "Unable to create connection to Ormisto.";
constexpr const char kNoDefinedData[] = "Unable to load data from Ormisto.";
constexpr const char kLoadFailed[] =
    "Tessaline failed to load the selected configuration and view.\nPlease ensure that both the selected "
    "configuration and view are\nvalid in the Ormisto database.";
constexpr const char kServiceSaveFailed[] =
    "Tessaline failed to save the current configuration and view.\nPlease ensure that all settings in the "
    "selected configuration\nand view are valid for the Ormisto.";
// Ours, beside those: the service, not the settings, failed the transfer.
constexpr const char kServiceLostOnSave[] =
    "The router service (%s) closed the connection or stopped answering during the save.\nNothing of this "
    "save was kept: the configuration in the service is as it was before,\nand the database here is still "
    "unsaved.";
constexpr const char kServiceLostAtTheEvent[] =
    "The router service (%s) closed the connection or stopped answering as the save ended.\nWhether it kept "
    "this save is not known: load the configuration to see it, or save again.\nThe database here is still "
    "unsaved.";
constexpr const char kServiceLostOnLoad[] =
    "The router service (%s) closed the connection or stopped answering during the load.\nThe configuration "
    "was not loaded whole.";
constexpr const char kLoadServiceError[] = "Router Engine Service Error:  %s\n\tClosing engine connection.\n";
constexpr const char kSaveServiceError[] = "Router Engine Service Error:  %s\n\nClosing engine connection.\n";

// Every box of the transfers: no owner, the caption and the warning icon.
void Warn(const char* text) { ::MessageBox(0, text, kCaption, MB_OK | MB_ICONWARNING); }

// No object of the service: the fixed text, then why when the connection
// knows (the service is not there, runs as another user, has no secret).
void WarnNoConnection() {
  CString text = kNoConnection;
  const std::string why = routerservice::LastServiceRefusal();
  if (!why.empty()) text += CString("\n\n") + why.c_str();
  Warn(text);
}

void WarnServiceError(const char* format, const CComError& e) {
  CString text;
  text.Format(format, e.ErrorMessage().c_str());
  Warn(text);
}

// The service as its address names it: its socket, or host and port.
CString ServiceName() {
  routerservice::ServiceEndpoint at;
  if (!GetRouterServiceEndpoint(at)) return "Ormisto";
  CString name;
  name.Format("Ormisto at %s", at.Text().c_str());
  return name;
}

void WarnServiceLost(const char* format) {
  CString text;
  text.Format(format, ServiceName().GetString());
  Warn(text);
}

// The id at the first name equal (exactly) to the name; the id given when
// none is.
int IdOfName(const VARIANT& ids, const VARIANT& names, const CString& name, int id) {
  std::vector<int> idColumn;
  std::vector<CString> nameColumn;
  if (FAILED(comcolumns::ReadLongColumn(ids, idColumn)) || FAILED(comcolumns::ReadStringColumn(names, nameColumn)))
    return id;
  for (std::size_t i = 0; i < nameColumn.size() && i < idColumn.size(); ++i)
    if (nameColumn[i] == name) return idColumn[i];
  return id;
}

// The app refuses its commands while a transfer serves messages between
// its steps; it is as busy as before once the transfer ends.
class CBusyApp {
 public:
  explicit CBusyApp(CSadiraApp& app) : m_app(app), m_bWas(app.m_bBusy) { m_app.m_bBusy = TRUE; }
  ~CBusyApp() { m_app.m_bBusy = m_bWas; }
  CBusyApp(const CBusyApp&) = delete;
  CBusyApp& operator=(const CBusyApp&) = delete;

 private:
  CSadiraApp& m_app;
  BOOL m_bWas;
};

template <class T>
bool Create(const char* progId, CComPtr<T>& object) {
  return CreateServiceObject(progId, &object) == S_OK && object;
}

}  // namespace

class CSadiraDoc::CKeptEngineAnswers {
 public:
  explicit CKeptEngineAnswers(CSadiraDoc& doc) : m_doc(doc) {
    m_doc.m_bLevelEnablesKept = false;
    m_doc.m_bLevelEnablesKept = m_doc.GetLevelEnableArray(m_doc.m_nKeptLevelEnables) != FALSE;
    m_doc.m_bStatusNamesFromImage = true;
  }
  ~CKeptEngineAnswers() {
    m_doc.m_bStatusNamesFromImage = false;
    m_doc.m_bLevelEnablesKept = false;
  }
  CKeptEngineAnswers(const CKeptEngineAnswers&) = delete;
  CKeptEngineAnswers& operator=(const CKeptEngineAnswers&) = delete;

 private:
  CSadiraDoc& m_doc;
};

void CSadiraDoc::LoadDatabaseFromService() {
  CSadiraApp* app = GetSadiraApp();
  if (!app) return;
  CComPtr<IEngineConfiguration> configuration;
  CComPtr<IRoutingView> view;
  CComPtr<IDevice> device;
  CComPtr<ISalvo> salvo;
  CComPtr<IDefinedData> data;
  const CBusyApp busy(*app);
  const unsigned lost = routerservice::LostServiceConnections();
  try {
    if (!Create("Ormisto.EngineConfiguration", configuration)) return WarnNoConnection();
    configuration->SetApplicationName(kApplicationName);
    if (app->m_nTrvConfigId < 1) {
      VARIANT ids, names, first, levels, second;
      configuration->ReadConfigurations(&ids, &names, &first, &levels, &second);
      app->m_nTrvConfigId = IdOfName(ids, names, app->m_strTrvConfigName, app->m_nTrvConfigId);
    }
    if (!Create("Ormisto.RoutingView", view)) return WarnNoConnection();
    view->SetConfiguration(app->m_nTrvConfigId);
    if (app->m_nTrvViewId <= 0) {
      VARIANT ids, names, sources, destinations;
      view->ReadViews(app->m_nTrvConfigId, &ids, &names, &sources, &destinations);
      app->m_nTrvViewId = IdOfName(ids, names, app->m_strTrvViewName, app->m_nTrvViewId);
    }
    if (!Create("Ormisto.Device", device)) return WarnNoConnection();
    device->SetConfiguration(app->m_nTrvConfigId);
    if (!Create("Ormisto.Salvo", salvo)) return WarnNoConnection();
    salvo->SetConfiguration(app->m_nTrvConfigId);
    if (!Create("Ormisto.DefinedData", data)) return WarnNoConnection();
    if (!m_pDefinedData->IsLoaded() && !m_pDefinedData->Load(data.get())) return Warn(kNoDefinedData);

    bool loaded = LoadConnectionSettingsFromService(device.get()) && m_pRouterImage &&
                  LoadRoutingViewFromService(view.get(), app->m_nTrvConfigId, app->m_nTrvViewId);
    PumpServiceTransfer();
    if (loaded) {
      PushDefinitions();
      loaded = LoadSalvosFromService(view.get(), salvo.get()) != 0;
      PumpServiceTransfer();
    }
    if (loaded) {
      ReloadLocalSalvos();
      // The engine holds the loaded salvos in its store only: its salvo
      // file beside the working database is what the control program and
      // the engine's next start read.
      WriteSalvoFile();
      loaded = LoadCommandsFromService(device.get(), app->m_nTrvConfigId);
      if (loaded) {
        const CKeptEngineAnswers kept(*this);
        loaded = LoadDevicesFromService(view.get(), device.get(), data.get());
      }
    }
    if (!loaded && routerservice::LostServiceConnections() != lost)
      WarnServiceLost(kServiceLostOnLoad);
    else if (!loaded)
      Warn(kLoadFailed);
    SetModifiedFlag(FALSE);
  } catch (const CComError& e) {
    WarnServiceError(kLoadServiceError, e);
  }
  // The windows show what the load replaced (the router window's levels and
  // device tree), also what a failed load left.
  UpdateAllViews(nullptr);
}

void CSadiraDoc::SaveDatabaseToService() {
  CSadiraApp* app = GetSadiraApp();
  if (!app) return;
  auto dialog = std::make_unique<CSaveProgressDialog>();
  CComPtr<IEngineConfiguration> configuration;
  CComPtr<IRoutingView> view;
  CComPtr<ISalvo> salvo;
  CComPtr<IDevice> device;
  CComPtr<IAlarm> alarm;
  CComPtr<IDefinedData> data;
  CComPtr<IPassThru> passThru;
  auto status = [&](const char* text) {
    dialog->SetStatus(text);
    OnServiceSaveStatus(*dialog);
    PumpServiceTransfer();
  };
  auto hide = [&dialog] {
    if (dialog->GetSafeHwnd()) dialog->ShowWindow(SW_HIDE);
  };
  const CBusyApp busy(*app);
  const unsigned lost = routerservice::LostServiceConnections();
  // The service keeps nothing of a save that does not end with its event: a
  // configuration or view the failed save made is not there afterwards.
  struct CKeptIds {
    CSadiraApp& app;
    const int configuration, view;
    bool saved = false;
    ~CKeptIds() {
      if (saved) return;
      app.m_nTrvConfigId = configuration;
      app.m_nTrvViewId = view;
    }
  } kept{*app, app->m_nTrvConfigId, app->m_nTrvViewId};
  bool closing = false;  // the closing event, which makes the service keep the save, is asked
  try {
    if (!Create("Ormisto.EngineConfiguration", configuration)) return WarnNoConnection();
    configuration->SetApplicationName(kApplicationName);
    configuration->PrepareSave();
    if (!Create("Ormisto.RoutingView", view) || !Create("Ormisto.Salvo", salvo) || !Create("Ormisto.Device", device) ||
        !Create("Ormisto.Alarm", alarm) || !Create("Ormisto.DefinedData", data) ||
        !Create("Ormisto.PassThru", passThru))
      return WarnNoConnection();

    CWnd* pOwner = m_pFrame;
    if (dialog->Create(pOwner)) dialog->ShowWindow(SW_SHOW);
    dialog->SetStepCount(9);

    status("Initialization Configuration");
    bool shared = false;
    if (app->m_nTrvConfigId < 1) {
      VARIANT ids, names, first, levels, second;
      configuration->ReadConfigurations(&ids, &names, &first, &levels, &second);
      const int found = IdOfName(ids, names, app->m_strTrvConfigName, -1);
      if (found >= 0) {
        app->m_nTrvConfigId = found;
      } else {
        VARIANT added;
        const int levelCount = m_pRouterImage ? m_pRouterImage->GetLevelCount() : 0;
        configuration->AddConfigurations(&added, ServiceTextColumn({app->m_strTrvConfigName}), ServiceTextColumn({""}), ServiceIntColumn({levelCount}),
                                         ServiceIntColumn({0}), ServiceTextColumn({""}), ServiceIntColumn({0}));
        const std::vector<int> addedIds = ServiceIntsOf(added);
        if (!addedIds.empty()) app->m_nTrvConfigId = addedIds[0];
      }
    } else if (IsSharedInstallation()) {
      shared = true;
      configuration->OpenConfiguration(app->m_nTrvConfigId);
    }

    status("Initialization Routing View");
    view->SetConfiguration(app->m_nTrvConfigId);
    device->SetConfiguration(app->m_nTrvConfigId);
    alarm->SetConfiguration(app->m_nTrvConfigId);
    salvo->SetConfiguration(app->m_nTrvConfigId);
    const int sources = m_pRouterImage ? m_pRouterImage->GetSourceCount() : 0;
    const int destinations = m_pRouterImage ? m_pRouterImage->GetDestinationCount() : 0;
    if (app->m_nTrvViewId > 0) {
      if (m_pRouterImage) m_pRouterImage->SetInService(true);
      view->UpdateViews(ServiceIntColumn({app->m_nTrvViewId}), ServiceTextColumn({app->m_strTrvViewName}), ServiceIntColumn({sources}),
                        ServiceIntColumn({destinations}));
    } else {
      VARIANT ids, names, sourceCounts, destinationCounts;
      view->ReadViews(app->m_nTrvConfigId, &ids, &names, &sourceCounts, &destinationCounts);
      const int found = IdOfName(ids, names, app->m_strTrvViewName, -1);
      if (found >= 0) {
        app->m_nTrvViewId = found;
        if (m_pRouterImage) m_pRouterImage->SetInService(true);
      } else {
        VARIANT added = ServiceIntColumn({-1});
        view->AddViews(&added, ServiceTextColumn({app->m_strTrvViewName}), ServiceIntColumn({sources}), ServiceIntColumn({destinations}));
        const std::vector<int> addedIds = ServiceIntsOf(added);
        if (!addedIds.empty()) app->m_nTrvViewId = addedIds[0];
      }
    }

    status("Loading Defined Data");
    view->OpenView(app->m_nTrvViewId, app->m_strTrvViewName);
    if (!m_pDefinedData->IsLoaded() && !m_pDefinedData->Load(data.get())) {
      hide();
      return Warn(kNoDefinedData);
    }

    status("Deleting Parameters");
    bool ok = true;
    try {
      device->DeleteParameters(1);
    } catch (const CComError&) {
      ok = false;
    }
    status("Saving Communication Settings");
    ok = ok && SaveConnectionSettingsToService(device.get()) && m_pRouterImage;
    if (ok) {
      PullDefinitions();
      status("Saving Logical Database");
      ok = SaveRoutingViewToService(view.get(), app->m_nTrvConfigId, app->m_nTrvViewId, app->m_strTrvConfigName,
                                    app->m_strTrvViewName);
    }
    if (ok) {
      status("Saving Salvos");
      ok = SaveSalvosToService(view.get(), salvo.get()) != 0 &&
           SaveCommandsToService(device.get(), app->m_nTrvConfigId);
    }
    if (ok) {
      status("Saving Devices");
      const CKeptEngineAnswers kept(*this);
      ok = SaveDevicesToService(view.get(), device.get(), data.get(), alarm.get()) != 0;
    }
    const bool serviceLost = routerservice::LostServiceConnections() != lost;
    if (!ok) {
      hide();
      if (serviceLost)
        WarnServiceLost(kServiceLostOnSave);
      else
        Warn(kServiceSaveFailed);
    }
    status("Saving Complete");
    // A save that did not reach the service leaves the document modified,
    // so that closing still asks; one that did is saved only once its
    // closing event, which makes the service keep it, is answered.
    SetModifiedFlag(TRUE);

    CString text = "Configuration Save";
    int code = shared ? 11 : 7;
    bool poll = false;
    for (const auto& [key, value] : app->m_options.action)
      if (key.CompareNoCase("poll") == 0) poll = true;
    if (app->m_nTrvOperation == 1 && app->m_bActionSave && app->m_bCloseWhenDone && !poll) {
      text = app->m_strTrvConfigName.IsEmpty() ? CString("Configuration Add") : app->m_strTrvConfigName;
      code = 9;
    }
    if (ok) {
      closing = true;
      configuration->ReportConfigurationEvent(app->m_nTrvConfigId, app->m_nTrvViewId, code, text);
      kept.saved = true;
      SetModifiedFlag(FALSE);
    } else if (shared && !serviceLost) {
      // The service keeps a save only at its closing event: the failed one
      // ends with its connections, and the event goes on a new one.
      passThru.Release();
      data.Release();
      alarm.Release();
      device.Release();
      salvo.Release();
      view.Release();
      configuration.Release();
      if (!Create("Ormisto.EngineConfiguration", configuration)) {
        hide();
        return WarnNoConnection();
      }
      configuration->SetApplicationName(kApplicationName);
      configuration->ReportConfigurationEvent(app->m_nTrvConfigId, app->m_nTrvViewId, code, text);
    }
    hide();
  } catch (const CComError& e) {
    hide();
    // A service lost before the closing event kept nothing of the save; one
    // lost during it may have kept it whole.
    if (routerservice::LostServiceConnections() == lost)
      WarnServiceError(kSaveServiceError, e);
    else
      WarnServiceLost(closing ? kServiceLostAtTheEvent : kServiceLostOnSave);
  }
}
