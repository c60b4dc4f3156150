#pragma once
// The sonologist (radiologist) lookup of the result sheets: finds one of the section's
// sonologists by code or, when the code does not settle it, through the pick list.
#include "db/Statement.h"

#include <QString>

namespace db { class Connection; }

class clsSonologist {
public:
    explicit clsSonologist(db::Connection& connection) : connection_(connection) {}

    QString MiddleName() const { return middleName_; }
    void setMiddleName(const QString& v) { middleName_ = v; }
    QString FirstName() const { return firstName_; }
    void setFirstName(const QString& v) { firstName_ = v; }
    QString LastName() const { return lastName_; }
    void setLastName(const QString& v) { lastName_ = v; }
    QString DoctorID() const { return doctorId_; }
    void setDoctorID(const QString& v) { doctorId_ = v; }

    // The code the user has in hand: a pick list this lookup opens is opened on its row (where it
    // lists it), so that Enter there keeps that sonologist.
    void setListOpensOn(const QString& code) { listOpensOn_ = code; }

    // True when exactly one sonologist answers the criteria, or the user picked one in the list
    // and the picked code still finds its row; the four members then hold that row. False when
    // nothing matches ("Item does not exists."), the list was left without a pick, or the picked
    // sonologist is gone: the members stay as they were.
    bool Validate(const QString& criteria);

    // radiology..spRadio_SearchSonologists in its three modes.
    static db::Statement Search(const QString& mode, const QVariant& criteria);

private:
    db::Connection& connection_;
    QString middleName_, firstName_, lastName_, doctorId_;
    QString listOpensOn_;
};
