#pragma once
// The main window's two roads into the result windows.
//
// Result entry (F2): a pending request of the section is picked through the request search, then
// the format chooser opens the result sheet of the format the user double-clicks.
// Result inquiry (F3): a patient, then one of that patient's results, is picked in the two result
// lists, and the window of the result's stored format code opens on it.
//
// A format code reaches the request line only when the window opened for it saved a result.
#include "results/roads/ResultWindows.h"

#include <QString>

class QWidget;

namespace results {

void ResultEntryRoad(QWidget* parent = nullptr);
void ResultInquiryRoad(QWidget* parent = nullptr);

// Shows the format chooser for the request picked by the entry road.
void ShowResultFormat(const QString& currentResultRequestNum, QWidget* parent = nullptr);

// A result picked in the result inquiry's lists: its request number and its format code.
struct PickedResult {
    QString requestNum;
    QString ResultFormType;
};
// Runs the patient list, then that patient's results list; gives the picked result, or an empty
// request number when the user picked nothing.
PickedResult PickResultRequest(QWidget* parent = nullptr);

// Opens the window of a format code on a request, and records the code on the request line when
// that window saved a result.
void OpenAndRecord(const QString& formType, const QString& requestNum, QWidget* parent, ResultWindows windows);

}  // namespace results
