#pragma once
// The film picker: the department's films with a count each; Ok gives the films counted as one
// text, "(count)description" joined by ";".
#include "vb/Form.h"

class QPushButton;
namespace vb { class FlexGrid; }

class frmFilmType : public vb::Form {
    Q_OBJECT
public:
    explicit frmFilmType(QWidget* parent = nullptr);

    // Read after the window closed; empty when nothing was counted or the picker was closed.
    QString Films() const { return films_; }

    vb::FlexGrid* grdFilms;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    void cmdOk_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;

private:
    void grdFilms_KeyPress(int& keyAscii);
    QString films_;
};
