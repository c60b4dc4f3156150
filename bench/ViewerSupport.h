#pragma once
// A filled report shown in the viewer as the user gets it: the first page, or every page with the
// count (the rest is laid out on the event loop). The viewer is handed back as it then stands, so
// that a benchmark stops its clock before the viewer and the report go.
#include "report/Document.h"
#include "report/ReportViewer.h"

#include <QEventLoop>
#include <memory>

namespace bench {

enum class Shown { FirstPage, EveryPage };

inline std::unique_ptr<report::ReportViewer> showInViewer(std::shared_ptr<const report::Document> document, Shown shown) {
    auto viewer = std::make_unique<report::ReportViewer>();
    viewer->setReportSource(document);
    QEventLoop loop;
    QObject::connect(viewer.get(), &report::ReportViewer::laidOut, &loop, &QEventLoop::quit);
    viewer->ViewReport();
    if (shown == Shown::EveryPage && !document->isLaidOut()) loop.exec();
    return viewer;
}

}  // namespace bench
