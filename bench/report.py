#!/usr/bin/env python3
"""Prints one table of the benchmark figures: figure, floor (measured in the
same run), ratio, goal, and marks each figure that misses its goal.

    report.py RESULT.json...   (Google Benchmark's JSON output)
"""
import json
import sys

# Each row: label, figure, floor, goal, unit.
#   figure/floor: (benchmark, field) where field is "time" (real time of an
#   iteration) or a counter name; a floor may be a list to add up.
#   goal: ("max", bound) on the figure, ("ratio<=", r) or ("ratio>=", r) on
#   figure / floor, or None to show the figure only.
ROWS = [
    ("sort 16383 names, shuffled", ("BM_SortHelperNatural/0", "time"), ("BM_StdSortNatural/0", "time"), ("max", 20), "ms"),
    ("sort 16383 names, sorted", ("BM_SortHelperNatural/1", "time"), ("BM_StdSortNatural/1", "time"), ("max", 20), "ms"),
    ("sort 16383 names, reversed", ("BM_SortHelperNatural/2", "time"), ("BM_StdSortNatural/2", "time"), ("max", 20), "ms"),
    ("sort 16383 names, all equal", ("BM_SortHelperNatural/3", "time"), ("BM_StdSortNatural/3", "time"), ("max", 20), "ms"),
    ("SendMessage round trip / raw stream ping-pong", ("BM_SendMessageRoundTrip", "time"), ("BM_RawUnixStreamPingPong", "time"), ("ratio<=", 2.0), "us"),
    ("SendMessage round trip, Qt receiver", ("BM_SendMessageRoundTripQtReceiver", "time"), ("BM_RawUnixStreamPingPong", "time"), ("ratio<=", 2.0), "us"),
    ("one-by-one fan-out, deliveries/s: 16 receivers / 4", ("BM_NotifyFanOut/16", "deliveries/s"), ("BM_NotifyFanOut/4", "deliveries/s"), ("ratio>=", 0.5), "M/s"),
    ("batched fan-out, deliveries/s: 16 receivers / 4", ("BM_NotifyBatchFanOut/16", "deliveries/s"), ("BM_NotifyBatchFanOut/4", "deliveries/s"), ("ratio>=", 0.5), "M/s"),
    ("SendMessage round trip / polling stream ping-pong, median of five runs", ("BM_SendMessageMedianOfFive", "figure_s"),
     ("BM_SendMessageMedianOfFive", "floor_s"), ("ratio<=", 1.2), "us"),
    ("the same runs / blocking stream ping-pong", ("BM_SendMessageMedianOfFive", "figure_s"),
     ("BM_SendMessageMedianOfFive", "blocking_floor_s"), None, "us"),
    ("engine call GetSourceName / polling stream ping-pong, median of five runs", ("BM_GetSourceNameMedianOfFive", "figure_s"),
     ("BM_GetSourceNameMedianOfFive", "floor_s"), ("ratio<=", 1.2), "us"),
    ("the same runs / blocking stream ping-pong", ("BM_GetSourceNameMedianOfFive", "figure_s"),
     ("BM_GetSourceNameMedianOfFive", "blocking_floor_s"), None, "us"),
    ("stream ping-pong: polling / blocking", ("BM_PollingStreamPingPong", "time"), ("BM_RawStreamPingPong", "time"), None, "us"),
    ("push full logical database (editor's exchange)", ("BM_PushFullDatabase", "time"), None, ("max", 30), "ms"),
    ("pull full logical database (editor's exchange)", ("BM_PullFullDatabase", "time"), None, ("max", 30), "ms"),
    ("RequestAllRouterStatus, 8 clients, warm", ("BM_RequestAllRouterStatusWarm/8", "time"), None, ("max", 30), "ms"),
    ("RequestAllRouterStatus, 16 clients, warm", ("BM_RequestAllRouterStatusWarm/16", "time"), None, ("max", 60), "ms"),
    ("RequestAllRouterStatus, 8 clients, cold / warm", ("BM_RequestAllRouterStatusCold/8", "time"), ("BM_RequestAllRouterStatusWarm/8", "time"), ("ratio<=", 2.0), "ms"),
    ("RequestAllRouterStatus, 16 clients, cold / warm", ("BM_RequestAllRouterStatusCold/16", "time"), ("BM_RequestAllRouterStatusWarm/16", "time"), ("ratio<=", 2.0), "ms"),
    ("host memory after resends to 16 clients", ("BM_RequestAllRouterStatusWarm/16", "host_MiB"), None, ("max", 100), "MiB"),
    ("answer to a take during a 16-client resend", ("BM_TakeDuringResend16", "time"), None, ("max", 20), "ms"),
    ("router floods the link with valid reports: slowest engine call answer", ("BM_AnswerDuringFlood/0", "slowest_s"), None, ("max", 100), "ms"),
    ("router floods the link with valid reports: host memory growth", ("BM_AnswerDuringFlood/0", "host_MiB_growth"), None, ("max", 8), "MiB"),
    ("router floods the link with unknown lines: slowest engine call answer", ("BM_AnswerDuringFlood/1", "slowest_s"), None, ("max", 100), "ms"),
    ("router floods the link with unknown lines: host memory growth", ("BM_AnswerDuringFlood/1", "host_MiB_growth"), None, ("max", 8), "MiB"),
    ("router floods the link with junk: slowest engine call answer", ("BM_AnswerDuringFlood/2", "slowest_s"), None, ("max", 100), "ms"),
    ("router floods the link with junk: host memory growth", ("BM_AnswerDuringFlood/2", "host_MiB_growth"), None, ("max", 8), "MiB"),
    ("router floods the link with junk: protocol log, both files (8 MiB cap each)", ("BM_AnswerDuringFlood/2", "log_MiB"), None, ("max", 16.5), "MiB"),
    ("backup of a full-size database to a zip", ("BM_BackupFullDatabaseToZip", "time"), None, ("max", 3000), "ms"),
    ("restore of a full-size database from its zip", ("BM_RestoreFullDatabaseFromZip", "time"), None, ("max", 3000), "ms"),
    ("take latency, demo / one engine call", ("BM_TakeLatencyDemo", "time"), ("BM_EngineCallRoundTrip", "time"), None, "us"),
    ("take latency, simulator over TCP / (polling TCP round trip + engine call), median of five runs",
     ("BM_TakeLatencySimulatorTcp", "figure_s"), ("BM_TakeLatencySimulatorTcp", "floor_s"), ("ratio<=", 1.3), "us"),
    ("the same runs / (blocking TCP round trip + engine call)", ("BM_TakeLatencySimulatorTcp", "figure_s"),
     ("BM_TakeLatencySimulatorTcp", "blocking_floor_s"), None, "us"),
    ("TCP loopback round trip: polling / blocking", ("BM_PollingTcpLoopbackPingPong", "time"),
     ("BM_RawTcpLoopbackPingPong", "time"), None, "us"),
    ("device query QueryPanel / raw SendRouterCommand round trip", ("BM_QueryPanel", "time"),
     ("BM_RawSendRouterCommand", "time"), ("ratio<=", 2.0), "ms"),
    ("full device poll, 64 frames and 32 panels (VT_TIME_SCALE 0.01)", ("BM_PollNetwork", "time"), None, ("max", 2000), "ms"),
    ("full device poll outside the reply windows / commands x raw round trip, median of five runs",
     ("BM_PollNetwork", "outside_s"), ("BM_PollNetwork", "commands_raw_s"), ("ratio<=", 1.3), "ms"),
    ("save full database: serialising", ("BM_SaveSerialise", "time"), None, ("max", 100), "ms"),
    ("save full database: whole file with flush to disk", ("BM_SaveWholeFile", "time"), ("BM_SaveSerialise", "time"), None, "ms"),
    ("load full database", ("BM_LoadFullDatabase", "time"), None, ("max", 100), "ms"),
    ("editor attach to a full database (document)", ("BM_DocumentAttachFullDatabase", "time"), None, ("max", 100), "ms"),
    ("editor open of a full database (document)", ("BM_DocumentOpenFullDatabase", "time"), None, ("max", 60), "ms"),
    ("editor save of a full database with salvos and 300 panels (document)", ("BM_DocumentSaveFullDatabase", "time"), None, ("max", 300), "ms"),
    ("text export of a full database with 16 salvos", ("BM_TextExportWithSalvos", "time"), None, ("max", 500), "ms"),
    ("archive store, 1 million records", ("BM_Store/objects:0", "time"), None, None, "ms"),
    ("archive load, 1 million records", ("BM_Load/objects:0", "time"), ("BM_Store/objects:0", "time"), ("max", 100), "ms"),
    ("ABA panel's sorted names, 20000 names", ("BM_BuildSortedNames", "time"), None, ("max", 500), "ms"),
    ("ABA panel set download less its pauses / the same lines raw", ("BM_ABAPanelSetDownload", "download_s"),
     ("BM_ABAPanelSetDownload", "raw_s"), ("ratio<=", 2.0), "ms"),
    ("device file save, 100 frames, 200 panels, 500 tie lines", ("BM_SaveDeviceFile", "time"), None, ("max", 200), "ms"),
    ("device file load, the same system", ("BM_LoadDeviceFile", "time"), None, ("max", 200), "ms"),
    ("memory of the loaded device list", ("BM_LoadDeviceFile", "loaded_MiB"), None, None, "MiB"),
    ("natural-order sort of a full database's names (logical database)", ("BM_SortNaturalNames", "time"), None, ("max", 20), "ms"),
    ("tie lines of 100 frames, 500 tie lines: build, commit and save", ("BM_TieLineSave", "time"), None, ("max", 200), "ms"),
    ("tie lines of 100 frames, 500 tie lines: remote inputs rebuilt", ("BM_RebuildRemoteInputs", "time"), ("BM_TieLineSave", "time"), ("max", 50), "ms"),
    ("combiner system 512 x 512 of SDI frames: 48 member frames and their tie lines built", ("BM_BuildSystemFrames512", "time"), None, ("max", 300), "ms"),
    ("poll of an Altrivon frame with one 64 x 64 matrix (VT_TIME_SCALE 0.01)", ("BM_PollAltrivonFrame", "time"), None, ("max", 1000), "ms"),
    ("thread list: 5120 threads listed and sorted by a column", ("BM_ThreadListFillAndSort", "time"), None, ("max", 200), "ms"),
    ("tie-line check after moving a partition carrying 1024 tie lines", ("BM_TieLineCheckAfterEdit", "time"), None, ("max", 200), "ms"),
    ("blink rule editor opens, 200 frames, 500 parameters", ("BM_OpenBlinkRuleEditorLargeSystem", "time"), None, ("max", 200), "ms"),
    ("control rule editor opens, 200 frames, 500 parameters", ("BM_OpenControlRuleEditorLargeSystem", "time"), None, ("max", 200), "ms"),
    ("router window: device tree of 999 devices rebuilt", ("BM_RebuildDeviceTree", "time"), None, ("max", 200), "ms"),
    ("router window: a folder added with its rebuild", ("BM_AddFolderWithRebuild", "time"), None, ("max", 250), "ms"),
    ("panel list: 512 panels filled", ("BM_FillPanelList", "time"), None, ("max", 100), "ms"),
    ("button-function dialog opened on a Crosspoint key of the full-size database", ("BM_OpenCrosspointKeyFullDatabase", "time"), None, ("max", 500), "ms"),
    ("12x2 key panel sheet (model 45), full size: opened on \"Sources, Dest-A\" with its 16383 entries, painted", ("BM_OpenHDSheetOnSourcesDestA", "time"), None, ("max", 500), "ms"),
    ("SBA panel sheet, full size: back to \"Sources\" (16383 entries re-marked, one repaint)", ("BM_BackToSBASources", "time"), None, ("max", 100), "ms"),
    ("ABA panel sheet, full size: opened on \"Assignments\" until its lists show", ("BM_OpenABASheetOnAssignments", "time"), None, ("max", 1000), "ms"),
    ("ABA panel sheet: \"Assign All\" destinations", ("BM_ABAAssignAllDestinations", "time"), None, ("max", 2000), "ms"),
    ("ABA panel sheet: one repaint of \"Windows + Paging\"", ("BM_ABAWindowsRepaint", "time"), None, ("max", 20), "ms"),
    ("Vestra ABA sheet opened on \"Assignments\" with every source on the panel", ("BM_OpenVestraSheetOnAssignments", "time"), None, ("max", 1000), "ms"),
    ("web-user server: a full database (16383 sources and destinations, 16 levels, status names) fed and its files regenerated", ("BM_WebUserServerFeedAndRegenerate", "time"), None, ("max", 1000), "ms"),
    ("XY panel sheet, full size: \"Sources\" first shown (16383 entries listed, 16 keys marked, painted)", ("BM_XYSourcesFirstActivation", "time"), None, ("max", 300), "ms"),
    ("XY panel sheet, full size: a drop moving a source to another key, markers refreshed, painted", ("BM_XYDropMovesSource", "time"), None, ("max", 30), "ms"),
    ("Copy Panels over 500 panels of all groups: opened on an ABA panel", ("BM_OpenCopyPanels", "time"), None, ("max", 100), "ms"),
    ("Copy Panels over 500 panels of all groups: lists refilled on a group change", ("BM_RefillOnGroupChange", "time"), None, ("max", 100), "ms"),
    ("IDE panel sheet, 20 LCD pages: a page switch on \"Sources\" (stored, loaded, refreshed, painted)", ("BM_IdeSourcesPageSwitch", "time"), None, ("max", 50), "ms"),
    ("IDE panel sheet, 20 LCD pages: Smart Apply from page 1 over the 19 below", ("BM_IdeSmartApply", "time"), None, ("max", 300), "ms"),
    ("IDE panel sheet: \"LCD Display\" activated on a 64-legend panel (every legend rendered onto its key, painted)", ("BM_IdeLcdDisplayActivation", "time"), None, ("max", 200), "ms"),
    ("router window: poll of 64 frames and 32 panels, the window's share", ("BM_WindowPoll", "window_s"), None,
     ("max", 100), "ms"),
    ("router window: 500 frames with tie lines deleted", ("BM_DeleteFramesWithTieLines", "time"), None, ("max", 1000),
     "ms"),
    ("gateway matrix map, 16 x 4095 inputs and outputs on 16 Probel levels: write", ("BM_PindralMapWrite", "time"), None, ("max", 1000), "ms"),
    ("gateway matrix map, the same: read back", ("BM_PindralMapRead", "time"), None, ("max", 1000), "ms"),
    ("program with one dialog starts", ("BM_ProgramWithOneDialogStarts", "time"), None, ("max", 300), "ms"),
    ("editor started on the demo, whole process: router window shown with its device tree, median of five",
     ("BM_EditorStartOnTheDemo", "shown_s"), None, ("max", 1000), "ms"),
    ("the same starts: \"Edit Logical Database\" open", ("BM_EditorStartOnTheDemo", "sheet_s"), None, ("max", 1500), "ms"),
    ("demo's entire-system poll in real time / the protocols' waits it ran out", ("BM_DemoEntireSystemPoll", "flow_s"),
     ("BM_DemoEntireSystemPoll", "mandated_s"), ("ratio<=", 1.1), "s"),
    ("demo's changed devices downloaded after it / the protocols' waits", ("BM_DemoDownloadChangedDevices", "flow_s"),
     ("BM_DemoDownloadChangedDevices", "mandated_s"), ("ratio<=", 1.1), "s"),
    ("demo's Discovery until its list shows / the protocols' waits", ("BM_DemoDiscovery", "flow_s"),
     ("BM_DemoDiscovery", "mandated_s"), ("ratio<=", 1.1), "s"),
    ("key caps of 128 two-unit ABA panels to PDF: slowest page", ("BM_KeyCapJob", "slowest_page_s"), None, ("max", 500), "ms"),
    ("logical source grid, full size: set up and first paint", ("BM_SourceGridOpen", "time"), None, ("max", 300), "ms"),
    ("logical source grid: slowest Page Down step", ("BM_SourceGridScroll", "slowest_page_s"), None, ("max", 16), "ms"),
    ("logical source grid: slowest thumb drag step", ("BM_SourceGridScroll", "slowest_thumb_s"), None, ("max", 16), "ms"),
    ("logical destination grid, full size: set up and first paint", ("BM_DestinationGridOpen", "time"), None, ("max", 300), "ms"),
    ("logical destination grid: slowest Page Down step", ("BM_DestinationGridScroll", "slowest_page_s"), None, ("max", 16), "ms"),
    ("logical destination grid: slowest thumb drag step", ("BM_DestinationGridScroll", "slowest_thumb_s"), None, ("max", 16), "ms"),
    ("status names grid, 16 x 16383: set up and first paint", ("BM_StatusNamesGridOpen", "time"), None, ("max", 300), "ms"),
    ("status names grid: slowest Page Down step", ("BM_StatusNamesGridScroll", "slowest_page_s"), None, ("max", 16), "ms"),
    ("status names grid: slowest thumb drag step", ("BM_StatusNamesGridScroll", "slowest_thumb_s"), None, ("max", 16), "ms"),
    ("one physical index typed at full size (store, errors, redraw)", ("BM_PhysicalIndexEdit", "time"), None, ("max", 20), "ms"),
    ("panel file, 4 groups x 16383 entries, first read", ("BM_ReadFourFullSourceGroups", "time"), None, ("max", 100), "ms"),
    ("panel file at the format's limits (31 MB), sources and destinations", ("BM_ReadGroupsAtTheFormatsLimits", "time"), None, ("max", 500), "ms"),
    ("router service: empty call / raw TCP loopback round trip", ("BM_RouterServiceEmptyCall", "time"),
     ("BM_RouterServiceTcpFloor", "time"), ("ratio<=", 3.0), "us"),
    ("router service: WriteProperties of 999 rows", ("BM_WriteProperties999", "time"), None, ("max", 20), "ms"),
    ("full-size router image (16 levels, 16383 names, status names) saved to a routing view",
     ("BM_RouterImageSavedToService", "time"), None, ("max", 1000), "ms"),
    ("the same image read back from the routing view", ("BM_RouterImageReadFromService", "time"), None, ("max", 1000), "ms"),
    ("device list save of 256 panels through the router service (128 ABA, 16383-name sets)",
     ("BM_BridgeSave256Panels", "time"), None, ("max", 5000), "ms"),
    ("device list load of the same 256 panels", ("BM_BridgeLoad256Panels", "time"), None, ("max", 5000), "ms"),
    ("frames through the router service (128 Altrivon, 16 Stravel, 512 tie lines): save", ("BM_BridgeSaveFrames/0", "time"), None, ("max", 10000), "ms"),
    ("the same frames: load", ("BM_BridgeLoadFrames/0", "time"), None, ("max", 10000), "ms"),
    ("the same with 32 I/O cards per Altrivon frame: save", ("BM_BridgeSaveFrames/32", "time"), None, ("max", 15000), "ms"),
    ("the same with 32 I/O cards per Altrivon frame: load", ("BM_BridgeLoadFrames/32", "time"), None, ("max", 15000), "ms"),
    ("workstation save of a whole configuration (full image, 255 salvos, 256 panels, 144 frames with cards)",
     ("BM_WorkstationSaveToService", "time"), None, ("max", 30000), "ms"),
    ("the same configuration loaded from the router service", ("BM_WorkstationLoadFromService", "time"), None,
     ("max", 30000), "ms"),
    ("router service: ReadProperties of 999 rows", ("BM_ReadProperties999", "time"), None, ("max", 10), "ms"),
    ("matrix list: 2048 rows added and shown", ("BM_MatrixListFill", "time"), None, ("max", 200), "ms"),
    ("matrix list: 2048 rows sorted by name", ("BM_MatrixListSortByName", "time"), None, ("max", 50), "ms"),
    ("card-aware dealing of 4096 ports among 100 components", ("BM_InterleavedDistribution", "time"), None,
     ("max", 5), "ms"),
    ("logical database printed: full size, two split levels, about 3000 pages", ("BM_PrintFullDatabaseWithTwoSplitLevels", "time"), None, ("max", 60000), "ms"),
    ("master-control frame sheet opened: every page built, the first shown", ("BM_OpenMasterControlFrameSheet", "time"), None, ("max", 300), "ms"),
    ("Pindral configuration sheet opened: definitions read, pages built, the first shown", ("BM_OpenPindralSheet", "time"), None, ("max", 300), "ms"),
    ("Probel mapping wizard: \"1-4095\" added on each of 16 levels (65520 inputs)", ("BM_AddSixteenLevelsOfProbelInputs", "time"), None, ("max", 2000), "ms"),
    ("Probel mapping wizard: mapped matrices page active on 65520 inputs and 16 matrices", ("BM_MappedMatricesPageBecomesActive", "time"), None, ("max", 1000), "ms"),
    ("name-sync dialog on 500 devices of 4 servers each: opened, every entry selected in turn", ("BM_NameSyncDialogOn500Devices", "time"), None, ("max", 500), "ms"),
    ("Stravel edit sheet opened on a full 28RU frame (136 + 4 matrices): every page created", ("BM_OpenStravelSheet", "time"), None, ("max", 500), "ms"),
    ("Stravel slot map: one scroll step on the 28RU frame", ("BM_StravelSlotMapScroll", "time"), None, ("max", 20), "ms"),
    ("Stravel edit sheet: OK writes the 140 rows into the frame", ("BM_StravelSheetOkWrites140Rows", "time"), None, ("max", 100), "ms"),
    ("Stravel matrix page: Add Multiple Matrices makes 32 matrices on an empty 28RU frame", ("BM_StravelAddMultiple32Matrices", "time"), None, ("max", 300), "ms"),
    ("Stravel matrix page: all 64 input and 64 output slots assigned to one TDM row in 7+1", ("BM_StravelAssignAllSlotsToTdmRow", "time"), None, ("max", 200), "ms"),
    ("Stravel matrix page: Delete All of 136 rows", ("BM_StravelDeleteAll136Rows", "time"), None, ("max", 200), "ms"),
    ("Stravel firmware page: package scan of a \"Firmware\" folder of 2000 files", ("BM_StravelFirmwareScan2000Files", "time"), None, ("max", 1000), "ms"),
    ("Stravel detected page on a full 28RU snapshot (136 detected matrices): made and shown", ("BM_StravelDetectedPageOpens", "time"), None, ("max", 500), "ms"),
    ("Stravel detected page: the 136 detected matrices copied to the configured ones", ("BM_StravelCopy136DetectedMatrices", "time"), None, ("max", 500), "ms"),
    ("Stravel hardware matrices document (25096 IO elements): write", ("BM_StravelHardwareMatricesWrite", "time"), None, ("max", 500), "ms"),
    ("Stravel hardware matrices document: read", ("BM_StravelHardwareMatricesRead", "time"), None, ("max", 500), "ms"),
    ("Stravel partitions document (3.4 form): write", ("BM_StravelPartitionsWrite", "time"), None, ("max", 500), "ms"),
    ("Stravel partitions document: read", ("BM_StravelPartitionsRead", "time"), None, ("max", 500), "ms"),
    ("Stravel full frame (3.4) downloaded through the simulator and FTP, VT_TIME_SCALE 0.01", ("BM_StravelDownload", "time"), None, ("max", 3000), "ms"),
    ("the same frame uploaded and compared", ("BM_StravelUpload", "time"), None, ("max", 3000), "ms"),
    ("master-control full download to the simulated frame", ("BM_McDownload", "time"), None, ("max", 1500), "ms"),
    ("master-control full download / as many raw round trips", ("BM_McDownload", "time"), ("BM_McRawRoundTrips/1608", "time"), ("ratio<=", 2.0), "ms"),
    ("master-control full upload from the simulated frame", ("BM_McUpload", "time"), None, ("max", 1500), "ms"),
    ("master-control full upload / as many raw round trips", ("BM_McUpload", "time"), ("BM_McRawRoundTrips/1606", "time"), ("ratio<=", 2.0), "ms"),
    ("Edit Frame sheet of a Lumo frame with 12 matrices", ("BM_OpenLumoFrameSheet", "time"), None, ("max", 300), "ms"),
    ("combiner picture of a 512 x 512 system (48 frames), one repaint", ("BM_PaintCombinerPicture512", "time"), None, ("max", 30), "ms"),
    ("View System of a 512 x 512 combiner system until the view shows", ("BM_ViewSystem512", "time"), None, ("max", 500), "ms"),
    ("matrix page of a Morvessa frame activated: 512 frame IDs, two 8191-entry offset lists", ("BM_ActivateMatrixPage", "time"), None, ("max", 200), "ms"),
    ("output monitoring page activated: 16383 destinations", ("BM_ActivateOutputMonitoringPage", "time"), None, ("max", 200), "ms"),
    ("SetComponentCount(100) on 1024 x 1024, no partition", ("BM_SetComponentCount/0", "time"), None, ("max", 5), "ms"),
    ("SetComponentCount(100) on 1024 x 1024, interleaved", ("BM_SetComponentCount/1", "time"), None, ("max", 5), "ms"),
    ("SetComponentCount(100) on 1024 x 1024, contiguous", ("BM_SetComponentCount/2", "time"), None, ("max", 5), "ms"),
    ("SetComponentCount(100) on 1024 x 1024, wild", ("BM_SetComponentCount/3", "time"), None, ("max", 5), "ms"),
    ("master-control primary input page: another input shown", ("BM_SelectPrimaryInput", "time"), None, ("max", 50), "ms"),
    ("Edit Logical Database sheet, full size, 1000 categories: opened on the sources page, first paint", ("BM_SheetOpenOnSources", "time"), None, ("max", 500), "ms"),
    ("the same sheet: categories page activated (lists, inaccessible names, Errors area)", ("BM_CategoriesPageActivated", "time"), None, ("max", 1000), "ms"),
    ("the same sheet: OK steps until it ends", ("BM_SheetOk", "time"), None, ("max", 300), "ms"),
    ("router window: logical database commit at full size less its mandated pauses (VT_TIME_SCALE 0.01)",
     ("BM_CommitFullLogicalDatabase", "time"), None, ("max", 300), "ms"),
    ("the same commits whole / their mandated pauses as slept (scaled 1 s, 1 s, 2 s)",
     ("BM_CommitFullLogicalDatabase", "whole_s"), ("BM_CommitFullLogicalDatabase", "pauses_s"), None, "ms"),
]

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
SCALE = {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1.0, "M/s": 1e-6, "MiB": 1.0}


def key(name):
    # "BM_X/8/min_time:2.000/real_time" -> "BM_X/8"; keeps "objects:0" args.
    parts = [p for p in name.split("/")
             if p not in ("real_time", "manual_time") and not p.startswith(("min_time:", "iterations:", "repeats:"))]
    return "/".join(parts)


def load(paths):
    runs = {}
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            runs[key(b["name"])] = b
    return runs


def value(runs, ref, unit):
    """The figure in the row's unit, or None when the run is missing."""
    if isinstance(ref, list):
        vals = [value(runs, r, unit) for r in ref]
        return None if None in vals else sum(vals)
    name, field = ref
    b = runs.get(name)
    if b is None:
        return None
    if field == "time":
        seconds = b["real_time"] * TO_SECONDS[b.get("time_unit", "ns")]
        return seconds * SCALE[unit]
    v = b.get(field)
    return None if v is None else v * SCALE[unit]


def fmt(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return "%.0f" % v
    if abs(v) >= 10:
        return "%.1f" % v
    return "%.2f" % v


def main(paths):
    runs = load(paths)
    header = ("figure", "value", "floor", "ratio", "goal", "")
    lines = []
    misses = 0
    for label, fig, floor, goal, unit in ROWS:
        v = value(runs, fig, unit)
        f = value(runs, floor, unit) if floor else None
        ratio = v / f if v is not None and f else None
        goal_text, miss = "", False
        if goal:
            kind, bound = goal
            if kind == "max":
                goal_text = "< %s %s" % (fmt(bound), unit)
                miss = v is None or v >= bound
            elif kind == "ratio<=":
                goal_text = "ratio <= %s" % bound
                miss = ratio is None or ratio > bound
            else:
                goal_text = "ratio >= %s" % bound
                miss = ratio is None or ratio < bound
        if v is None and goal:
            mark = "NOT RUN"
        else:
            mark = "MISS" if miss else ""
        misses += 1 if mark else 0
        lines.append((label, "%s %s" % (fmt(v), unit) if v is not None else "-",
                      "%s %s" % (fmt(f), unit) if f is not None else "", fmt(ratio) if ratio else "", goal_text, mark))
    widths = [max(len(r[i]) for r in lines + [header]) for i in range(len(header))]
    def row(r):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(row(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in lines:
        print(row(r))
    print("%d of %d figures miss their goal or did not run" % (misses, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
