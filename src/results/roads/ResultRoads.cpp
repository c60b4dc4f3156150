/*
 * Links the main window's entry and inquiry roads to the result windows. Entry validates a pending
 * request through the request search and hands its number to the format chooser. Inquiry chains
 * the patient list into the results list and opens the picked result's stored format. Both roads
 * run inside vb::guarded, and OpenAndRecord is the one place a format code is written back to the
 * request, and only after a save.
 */
#include "results/roads/ResultRoads.h"

#include "common/Globals.h"
#include "lookups/clsRequestSearch.h"
#include "results/roads/ResultRegister.h"
#include "results/roads/ResultWindows.h"
#include "results/roads/frmResultFormat.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"

namespace results {

void ResultEntryRoad(QWidget* parent) {
    vb::guarded([parent] {
        clsRequestSearch search(SQLConnection());
        search.setRevenueID(session().DeptRevenueID);
        search.setCancelMode(false);
        // A false Validate ends the road before the chooser opens.
        if (!search.Validate(QString())) return;
        ShowResultFormat(search.RequestNum(), parent);
    });
}

void ShowResultFormat(const QString& currentResultRequestNum, QWidget* parent) {
    frmResultFormat chooser(currentResultRequestNum, parent);
    vb::showModal(&chooser);
}

PickedResult PickResultRequest(QWidget* parent) {
    frmResultMaster patients(parent);
    vb::showModal(&patients);
    // Either list closed without a pick gives an empty PickedResult, and its empty requestNum is
    // what the inquiry road treats as nothing picked.
    if (!patients.Valid()) return {};
    frmResultsFile results(parent);
    // The patient list's ResultCode is the hospital number that the results list queries by.
    results.setHospNum(patients.ResultCode());
    results.setPatientName(patients.RecordName());
    vb::showModal(&results);
    if (!results.Valid()) return {};
    return {results.ResultCode(), results.FormType()};
}

void ResultInquiryRoad(QWidget* parent) {
    vb::guarded([parent] {
        const PickedResult picked = PickResultRequest(parent);
        if (picked.requestNum.isEmpty()) return;
        OpenAndRecord(picked.ResultFormType, picked.requestNum, parent, ResultWindows::SheetsAndFreeTyped);
    });
}

void OpenAndRecord(const QString& formType, const QString& requestNum, QWidget* parent, ResultWindows windows) {
    // A window closed without saving leaves the request line as it was: a saved result keeps
    // the format it was saved in.
    if (OpenResultWindow(formType, requestNum, parent, windows)) ResultRegister(SQLConnection()).RecordFormType(requestNum, formType);
}

}  // namespace results
