#pragma once
// The request line of the charge grids: one grid row of 21 text cells.
#include "common/Money.h"

#include <QString>

namespace charges {

// Columns of a ChargeLine in the grid (column 0 is the empty row-header column).
enum ChargeColumn : int {
    colRowHeader = 0,
    colDepartment = 1,     // revenue code: the section's own, "OX", "MD" or a supplying department
    colCode = 2,           // examination, doctor or supply item code; empty = no line
    colExam = 3,           // description
    colPrice = 4,          // unit price, "0.00"
    colQuantity = 5,
    colAmount = 6,         // "0.00"
    colClassification = 7, // "A" confirms the quantity at 1
    colFilm = 8,           // film column (open only for an "XR" section)
    colCanEdit = 9,        // "Y": the amount of an examination line may be typed over
    colRegularPrice = 10,
    colPortablePrice = 11,
    colFilm1 = 12,         // film counts 1..7 in columns 12..18
    colFilm7 = 18,
    colLocationID = 19,    // stock location of the line's department
    colInventoryCode = 20,
    ChargeLineCells = 21,
};

// Columns of the lines of a nursing-station request, as they are listed from the database
// (Department, Code, Exam, Quantity, Amount, RequestValue after the heading column).
inline constexpr int kNursingQuantityColumn = 4;
inline constexpr int kNursingAmountColumn = 5;
inline constexpr int kNursingRequestValueColumn = 6;

// Departments with a meaning of their own on a line.
inline const QString kDoctorFeeDepartment = QStringLiteral("MD");
inline const QString kPricedLikeExamDepartment = QStringLiteral("OX");

// The numeric value of a cell that holds no money (a film count): the number its text begins
// with, 0 for none.
double cellValue(const QString& text);

// Upper bounds a line must stay within to be saved: a quantity travels as a 16-bit whole
// number, and no single charge of the section comes near ten million.
inline const Decimal kMaxQuantity = Decimal::whole(32767);
inline constexpr Money kMaxAmount = Money::fromCentavos(999999999);

}  // namespace charges
