#pragma once
// The working windows that open on what their caller hands them, each made as its road opens it on
// the demo data: the window tables of the keyboard tests share them.
#include "assessment/frmRemarks.h"
#include "db/Statement.h"
#include "films/frmRequestFile.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "results/formatted/frmPrevious.h"
#include "results/roads/frmResultsFile.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace roads_test {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// A window made with no arguments.
template <class W>
WindowMaker made() {
    return [] { return std::unique_ptr<QWidget>(new W()); };
}

// The laboratory remarks of an exam of an admitted patient.
inline WindowMaker labRemarks() {
    return [] {
        auto* w = new assessment::frmRemarks;
        w->setExamID(QStringLiteral("L411"));
        w->setDeptID(QStringLiteral("LB"));
        w->setAdmissionNumber(QStringLiteral("2410140"));
        return std::unique_ptr<QWidget>(w);
    };
}

// The section's request pick list.
inline WindowMaker requestSearch() {
    return [] {
        auto* w = new frmSearchRequest;
        w->setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"),
                             {db::slot(QStringLiteral("@A")), QStringLiteral("WC"), db::slot(QStringLiteral("@B"))}));
        return std::unique_ptr<QWidget>(w);
    };
}

// The generic pick list, on the revenue codes.
inline WindowMaker revenueCodeSearch() {
    return [] {
        auto* w = new frmSearch;
        w->setSearchCaption(QStringLiteral("Revenue Codes"));
        w->setQuery(clsRadioRevenueCode::SearchQuery());
        return std::unique_ptr<QWidget>(w);
    };
}

// A patient's results and film requests, and her previous results.
inline WindowMaker resultsFile() {
    return [] {
        auto* w = new frmResultsFile;
        w->setHospNum(QStringLiteral("000104512"));
        return std::unique_ptr<QWidget>(w);
    };
}
inline WindowMaker requestFile() {
    return [] {
        auto* w = new frmRequestFile;
        w->setHospNum(QStringLiteral("000104512"));
        return std::unique_ptr<QWidget>(w);
    };
}
inline WindowMaker previousResults() {
    return [] { return std::unique_ptr<QWidget>(new frmPrevious(QStringLiteral("000104512"))); };
}

}  // namespace roads_test
