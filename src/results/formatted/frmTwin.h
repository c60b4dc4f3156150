#pragma once
// The twin report (format code "8"): dating, then a fetal survey and a fetal biometry with twin A and
// twin B side by side, the "Others" text and the final impression.
#include "ResultSheet.h"

class frmTwin : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmTwin(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
