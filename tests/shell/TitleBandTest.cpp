// Every window with a grey title band makes it with the one band (vb::TitleBand) and it looks the
// same in each: the grey fill drawn by the band's palette (no style sheet over it), the title in
// white bold Arial 11.25 (12 where the window's design says so), the band at least 450 twips high,
// and the title's words as the window always had them.
#include "cash/frmCancelChargeSlip.h"
#include "cash/frmCancellation.h"
#include "cash/frmWalkIn.h"
#include "cash/frmWalkInUpdate.h"
#include "common/Globals.h"
#include "films/frmFilmsUsedEntry.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmFilmType.h"
#include "requests/frmInPatient.h"
#include "requests/frmNursingRequest.h"
#include "results/formatted/frmObstetrics.h"
#include "results/free/frmEntry.h"
#include "results/free/frmVerification.h"
#include "support/Session.h"
#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct BandCase {
    const char* window;
    const char* title;
    double points;
    std::function<QWidget*()> open;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.window; }

const BandCase kBands[] = {
    {"frmWalkIn", "Walk-In Patient Entry", 11.25, [] { return new frmWalkIn; }},
    {"frmWalkInUpdate", "Walk In Update     ", 11.25, [] { return new frmWalkInUpdate; }},
    {"frmCancelChargeSlip", "Charge Slip Cancellation Entry", 12, [] { return new frmCancelChargeSlip; }},
    {"frmCancellation", "Request Cancellation Entry", 11.25, [] { return new frmCancellation; }},
    {"frmFilmType", "Films", 11.25, [] { return new frmFilmType; }},
    {"frmDefaultRadio", "Default Radiologist", 11.25, [] { return new frmDefaultRadio; }},
    {"frmBuildFilms", "Films", 11.25, [] { return new frmBuildFilms; }},
    {"frmFilmsUsedEntry", "Films Used Editing", 11.25, [] { return new frmFilmsUsedEntry(SQLConnection()); }},
    {"frmVerification", "Verification of Result", 11.25, [] { return new frmVerification; }},
    {"frmEntry", "Result Entry", 11.25, [] { return new frmEntry; }},
    {"frmInPatient", "In-Patient Request Entry", 11.25, [] { return new frmInPatient; }},
    {"frmObstetrics", "Result Entry", 11.25, [] { return new frmObstetrics; }},
    {"frmNursingRequest", "Pending Requests", 11.25, [] { return new frmNursingRequest; }},
};

class TitleBands : public ::testing::TestWithParam<BandCase> {
protected:
    support::Session session;
};

TEST_P(TitleBands, TheBandIsTheOneGreyBandWithTheWhiteBoldTitle) {
    const BandCase& c = GetParam();
    const std::unique_ptr<QWidget> window(c.open());
    const QList<vb::TitleBand*> bands = window->findChildren<vb::TitleBand*>();
    ASSERT_EQ(bands.size(), 1);
    vb::TitleBand* band = bands.first();
    QLabel* title = band->title();
    EXPECT_EQ(title->text(), QString::fromLatin1(c.title));
    EXPECT_TRUE(title->font().bold());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), c.points);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    for (QWidget* w : {static_cast<QWidget*>(band), static_cast<QWidget*>(title), window.get()})
        EXPECT_FALSE(w->styleSheet().contains(QLatin1String("background"))) << w->objectName().toStdString();

    window->ensurePolished();
    if (window->layout()) window->layout()->activate();
    window->resize(window->size().expandedTo(window->sizeHint()));
    EXPECT_GE(band->height(), vb::twips(vb::TitleBand::kHeightTwips));
    // The fill as drawn, at the band's corner, clear of its picture and title.
    const QImage drawn = band->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(QColor(drawn.pixel(1, 1)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() - 2, drawn.height() - 2)), QColor(128, 128, 128));
}

INSTANTIATE_TEST_SUITE_P(EveryGreyBand, TitleBands, ::testing::ValuesIn(kBands),
                         [](const ::testing::TestParamInfo<BandCase>& tested) { return std::string(tested.param.window); });

}  // namespace
