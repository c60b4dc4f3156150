#pragma once
// The first-trimester report (format code "5"): dating, gestational sac, crown-rump length and yolk
// sac, heart rate, the maternal findings and the interpretation, kept in the gynaecologic store.
#include "ResultSheet.h"

class frmTVS : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmTVS(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
