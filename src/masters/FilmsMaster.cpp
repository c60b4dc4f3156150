/*
 * Reads and adds films in the table the department names, checks an entry before it is added, and
 * joins picked films into one line of text.
 */
#include "masters/FilmsMaster.h"

#include "common/Money.h"
#include "db/Connection.h"

#include <stdexcept>

namespace masters {

// Any name other than CTSCAN or XRAY, "" included, gets the ultrasound table.
QString FilmsMaster::Table(const QString& departmentName) {
    if (departmentName == QLatin1String("CTSCAN")) return QStringLiteral("RADIOLOGY..tbctfilm");
    if (departmentName == QLatin1String("XRAY")) return QStringLiteral("RADIOLOGY..tbxrfilm");
    return QStringLiteral("RADIOLOGY..tbulfilm");
}

db::Statement FilmsMaster::listStatement() const { return db::sql(QStringLiteral("select * from ") + table_ + QStringLiteral(" order by code")); }

// Codes are compared as the store compares them: without regard to case or to blanks around
// them.
db::Statement FilmsMaster::codeStatement(const QString& code) const {
    // The trimmed code is bound as a parameter, not pasted into the text.
    return db::sql(QStringLiteral("select * from ") + table_ + QStringLiteral(" where upper(ltrim(rtrim(code))) = upper(?)"),
                   {code.trimmed()});
}

db::Recordset FilmsMaster::list() { return connection_.open(listStatement()); }

bool FilmsMaster::codeExists(const QString& code) { return !connection_.open(codeStatement(code)).eof(); }

bool FilmsMaster::add(const Film& film) {
    db::Transaction t(connection_);
    db::Recordset rs = connection_.open(codeStatement(film.Code));
    // A code already stored gives false and nothing is added.
    if (!rs.eof()) return false;
    const BoxAmount amount = ReadMoneyBox(QStringLiteral("Amount"), film.Amount);
    // Throws std::invalid_argument carrying the problem's text when Amount is no amount; Problem()
    // reports the same case beforehand.
    if (!amount) throw std::invalid_argument(amount.problem.toStdString());
    rs.addNew();
    rs.setValue(QStringLiteral("Code"), film.Code.trimmed());
    rs.setValue(QStringLiteral("Description"), film.Description);
    rs.setValue(QStringLiteral("Amount"), amount.amount->toDouble());
    rs.update();
    // Committed only after the row is written.
    t.commit();
    return true;
}

QString FilmsMaster::Problem(const Film& film) {
    if (film.Code.trimmed().isEmpty()) return QStringLiteral("Please enter the film code.");
    if (film.Description.trimmed().isEmpty()) return QStringLiteral("Please enter the film description.");
    return ReadMoneyBox(QStringLiteral("Amount"), film.Amount).problem;
}

// Films with a count of "0" are left out: {("2","8x10"),("0","14x17"),("1","10x12")} gives
// "(2)8x10;(1)10x12", and an empty list gives "".
QString PickedFilms(const std::vector<std::pair<QString, QString>>& countAndDescription) {
    QStringList parts;
    for (const auto& [count, description] : countAndDescription)
        if (count != QLatin1String("0")) parts << QLatin1Char('(') + count + QLatin1Char(')') + description;
    return parts.join(QLatin1Char(';'));
}

}  // namespace masters
