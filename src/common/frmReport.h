#pragma once
// The report viewer window: a new one for every print.
#include "report/ReportViewer.h"

#include "vb/Form.h"

// The four viewer options of a print (NamedReport) map to report::ViewerOptions:
//   first  (NamedReport::FitWidth, set by the income reports)    -> fitWidth: opens at page width
//   second (NamedReport::AskPrinter, set by the prints that fill the hospital properties)
//                                                                -> askPrinter: Print asks for the printer
//   third  (NamedReport::CloseAfterPrint: prints of requests, results, cash and assessments)
//                                                                -> closeAfterPrint: the window closes once printed
//   fourth (NamedReport::FindBox: census and audit prints)       -> findBox: find a name or number in the pages
class frmReport : public vb::Form {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);

    // The viewer control; fills the window's inner area whenever the window is resized.
    report::ReportViewer* crvReport;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
