#pragma once
// "Interpretation": the coded interpretations of the section, listed while typing, added and
// changed.
#include "db/ShownRecord.h"
#include "masters/BuildForm.h"

class QPlainTextEdit;

class frmInterpretBuild : public masters::BuildForm {
    Q_OBJECT
public:
    explicit frmInterpretBuild(QWidget* parent = nullptr);

    QLineEdit* txtCode;
    QLineEdit* txtDescription;
    QPlainTextEdit* txtInterpretation;
    QLabel* img;

    // The frame of the typing picture, 1 to 12 (0 until the first key).
    int TypingFrame() const { return frame_; }


protected:
    db::Recordset listRows(const QString& text) override;
    void clearEntry() override;
    bool editCurrentRow() override;
    bool saveEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepTypingPicture(bool back);
    int frame_ = 0;
    db::ShownRecord shown_;  // the stored interpretation as the edit showed it
    bool sectionUnknown_ = false;  // the edited record's section could not be read
};
