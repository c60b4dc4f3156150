#pragma once
// "Films Entry": the seven film counts of one request line, one per film size.
#include "vb/Form.h"
#include <array>

class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmFilms : public vb::Form {
    Q_OBJECT
public:
    explicit frmFilms(QWidget* parent = nullptr);

    // Counts of film sizes 8x10, 10x12, 11x14, 14x14, 14x17, 15x30, 17x24.
    short Film1() const { return films_[0]; }
    short Film2() const { return films_[1]; }
    short Film3() const { return films_[2]; }
    short Film4() const { return films_[3]; }
    short Film5() const { return films_[4]; }
    short Film6() const { return films_[5]; }
    short Film7() const { return films_[6]; }
    void setFilm1(short v) { setFilm(1, v); }
    void setFilm2(short v) { setFilm(2, v); }
    void setFilm3(short v) { setFilm(3, v); }
    void setFilm4(short v) { setFilm(4, v); }
    void setFilm5(short v) { setFilm(5, v); }
    void setFilm6(short v) { setFilm(6, v); }
    void setFilm7(short v) { setFilm(7, v); }
    // Film n (1..7).
    short film(int n) const { return films_[size_t(n - 1)]; }
    void setFilm(int n, short v);

    vb::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Escape runs Cancel
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadGrid();
    void enterCell();
    void leaveCell();
    void moveTo(int row);
    // The counts the grid shows; false (with the message) when none is above zero or one is
    // out of range.
    bool readCounts(std::array<short, 7>& counts);

    std::array<short, 7> films_{};
    std::array<short, 7> handedIn_{};
    bool closing_ = false;
    bool editing_ = false;
};
