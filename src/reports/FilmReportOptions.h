#pragma once
// The borrowed-films and returned-films report options: the order of the report is chosen among
// option buttons whose index gives the sort letter ("A" for 0 ...), and View prints the template
// by parameter names with the hospital, the user, the section and that letter.
#include "vb/Form.h"

#include <array>
#include <utility>
#include <vector>

class QPushButton;
class QRadioButton;

class FilmReportOptions : public vb::Form {
    Q_OBJECT
public:
    // optSort(i); null for an index the dialog does not have.
    std::array<QRadioButton*, 10> optSort{};
    QPushButton* cmdView;
    QPushButton* cmdClose;

    void cmdView_Click();

protected:
    // The options in their places on the screen, top to bottom: index and caption.
    FilmReportOptions(QWidget* parent, const char* name, const QString& title, const QString& band, const QString& templateFile,
                      const std::vector<std::pair<int, QString>>& options);
    void Form_Load() override;

private:
    // The print of the chosen order: the sort letter and the caption of its option.
    void ViewFilms(const QString& sortLetter, const QString& caption);

    QString title_;
    QString templateFile_;
};

// "Borrowed Films Report Options": the loans not yet returned.
class frmBorrowReport : public FilmReportOptions {
    Q_OBJECT
public:
    explicit frmBorrowReport(QWidget* parent = nullptr);
};

// "Returned Films Report Options": the loans that have come back.
class frmReturnReport : public FilmReportOptions {
    Q_OBJECT
public:
    explicit frmReturnReport(QWidget* parent = nullptr);
};
