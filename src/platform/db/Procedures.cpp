/*
 * Keeps a table of stored procedures keyed by a folded name. It is filled from registrars chained
 * at static initialisation, read once at the first lookup, and then changed by registerProcedure
 * and unregisterProcedure. callProcedure finds an entry, checks the count of values against its
 * bounds, and hands the function a ProcCall that runs SQLite statements through the caller's kept
 * statements. TextSet is a hash set of case-folded texts that SQL can call as a one-argument
 * function while the set lives. serverNow gives the clock set by setServerClock, or the current
 * local time.
 */
#include "Procedures.h"

#include "Error.h"
#include "Sqlite.h"

#include <QHash>
#include <vector>
#include <sqlite3.h>

namespace db {

// Declared ahead because readRegistrars, defined above it, keys its entries with it.
QString procedureKey(const QString& fullName);

namespace {

// fullName is kept as registered, for messages; only the folded key is used to find the entry.
struct Entry {
    QString fullName;
    int minArgs;
    int maxArgs;
    ProcFn fn;
};

// The registrars, linked while the program started (the last one first).
const ProcedureRegistrar*& registrars() {
    static const ProcedureRegistrar* last = nullptr;
    return last;
}

// Whether the registrars have been read: one made later (a function's static, say) registers at
// once instead.
bool& registrarsRead() {
    static bool read = false;
    return read;
}

// Read once, at the first lookup, in the order they were linked: of two of one name the later one
// stands.
QHash<QString, Entry> readRegistrars() {
    registrarsRead() = true;
    std::vector<const ProcedureRegistrar*> inOrder;
    // The chain starts at the last linked, so walking the vector backwards inserts the first
    // linked first, and a later insert of the same key overwrites.
    for (const ProcedureRegistrar* p = registrars(); p; p = p->next) inOrder.push_back(p);
    QHash<QString, Entry> r;
    r.reserve(qsizetype(inOrder.size()));
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) {
        const QString name = QString::fromUtf8((*it)->fullName);
        r.insert(procedureKey(name), Entry{name, (*it)->minArgs, (*it)->maxArgs, (*it)->fn});
    }
    return r;
}

QHash<QString, Entry>& registry() {
    // Filled on the first call of any lookup or of registerProcedure; after that registrarsRead is
    // true and the chain is never read again.
    static QHash<QString, Entry> r = readRegistrars();
    return r;
}

std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}

}  // namespace

ProcedureRegistrar::ProcedureRegistrar(const char* name, int min, int max, Fn f) noexcept
    : fullName(name), minArgs(min), maxArgs(max), fn(f), next(nullptr) {
    // Once the chain has been read, a registrar pushed onto it would never be seen, so it goes
    // straight into the table.
    if (registrarsRead()) {
        registerProcedure(QString::fromUtf8(name), min, max, f);
        return;
    }
    // Prepends, so the chain's head is the registrar constructed last.
    next = registrars();
    registrars() = this;
}

// "Radiology.dbo.spX", "RADIOLOGY..spX" and "radiology.spx" are one procedure.
QString procedureKey(const QString& fullName) {
    // E.g. "Radiology.dbo.spX" becomes "radiology.dbo.spx" and then "radiology.spx";
    // "RADIOLOGY..spX" becomes "radiology..spx" and then "radiology.spx".
    QString k = fullName.trimmed().toLower();
    k.replace(QStringLiteral(".dbo."), QStringLiteral("."));
    k.replace(QStringLiteral(".."), QStringLiteral("."));
    return k;
}

void registerProcedure(const QString& fullName, int minArgs, int maxArgs, ProcFn fn) {
    registry().insert(procedureKey(fullName), Entry{fullName, minArgs, maxArgs, std::move(fn)});
}

bool hasProcedure(const QString& fullName) { return registry().contains(procedureKey(fullName)); }

std::optional<RegisteredProcedure> registeredProcedure(const QString& fullName) {
    const auto it = registry().constFind(procedureKey(fullName));
    if (it == registry().constEnd()) return std::nullopt;
    return RegisteredProcedure{it->fullName, it->minArgs, it->maxArgs, it->fn};
}

void unregisterProcedure(const QString& fullName) { registry().remove(procedureKey(fullName)); }

Recordset callProcedure(sqlite::KeptStatements& kept, const QString& fullName, const QVariantList& args) {
    auto it = registry().constFind(procedureKey(fullName));
    if (it == registry().constEnd())
        throw Error(QStringLiteral("The stored procedure %1 does not exist.").arg(fullName.trimmed()), ErrorKind::MissingObject);
    // E.g. bounds 1 and 3 with 4 values give "takes 1 to 3 values but was given 4"; bounds 2 and 2
    // give "takes 2 values".
    if (args.size() < it->minArgs || args.size() > it->maxArgs) {
        QString wanted = it->minArgs == it->maxArgs ? QString::number(it->minArgs)
                                                    : QStringLiteral("%1 to %2").arg(it->minArgs).arg(it->maxArgs);
        throw Error(QStringLiteral("The stored procedure %1 takes %2 values but was given %3.")
                        .arg(it->fullName, wanted).arg(args.size()),
                    ErrorKind::BadValue);
    }
    ProcCall call(kept, it->fullName, args);
    return it->fn(call);
}

ProcCall::ProcCall(sqlite::KeptStatements& kept, QString name, QVariantList args)
    : kept_(kept), handle_(kept.handle()), name_(std::move(name)), args_(std::move(args)) {}

QString ProcCall::arg(int i) const { return i < args_.size() ? Recordset::toText(args_[i]) : QString(); }

double ProcCall::number(int i) const { return i < args_.size() ? Recordset::toNumber(args_[i]) : 0; }

// Commas are stripped, so "1,250.5" reads as 1250.5; blank text is 0. Unparsable or negative text
// throws BadValue, naming the procedure and the trimmed text.
double ProcCall::quantity(int i, const char* what) const {
    QString t = trimmed(i);
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0)
        throw Error(QStringLiteral("%1: the %2 \"%3\" is not a number of zero or more.").arg(name_, QString::fromLatin1(what), trimmed(i)),
                    ErrorKind::BadValue);
    return v;
}

Recordset ProcCall::query(const QString& sqliteSql, const QVariantList& binds) const {
    return sqlite::run(kept_, sqliteSql, binds, true).rows;
}

int ProcCall::exec(const QString& sqliteSql, const QVariantList& binds) const {
    return sqlite::run(kept_, sqliteSql, binds, false).affected;
}

qlonglong ProcCall::lastInsertRowId() const { return sqlite3_last_insert_rowid(handle_); }

QVariant ProcCall::scalar(const QString& sqliteSql, const QVariantList& binds) const {
    Recordset rs = query(sqliteSql, binds);
    // No row or no column gives a null QVariant rather than an error.
    if (rs.isEmpty() || rs.fieldCount() == 0) return {};
    return rs.cell(0, 0);
}

namespace {

// Only ASCII A to Z fold; every other byte, including UTF-8 multibyte ones, must match exactly.
char foldedChar(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

// FNV-1a over the folded text.
std::uint64_t foldedHash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char ch : text) h = (h ^ std::uint8_t(foldedChar(ch))) * 1099511628211ull;
    return h;
}

void isOneOfTheTexts(sqlite3_context* context, int, sqlite3_value** values) {
    // NULL in gives NULL out, as an SQL comparison with NULL would.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* set = static_cast<const ProcCall::TextSet*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    // The byte count is read after the text, so it is the length of the UTF-8 form; a null pointer
    // is taken as empty text.
    const std::string_view view(text ? text : "", size_t(sqlite3_value_bytes(values[0])));
    sqlite3_result_int(context, set->contains(view) ? 1 : 0);
}

}  // namespace

void ProcCall::TextSet::insert(std::string_view text) {
    if (contains(text)) return;
    // Keeps the load at most one half, and the slot count a power of two for the mask. The first
    // insert grows 0 slots to 64; with 32 texts held, the 33rd gives (32+1)*2 = 66 > 64 and grows
    // to 128.
    if ((spans_.size() + 1) * 2 > slots_.size()) grow();
    const Span span{foldedHash(text), std::uint32_t(chars_.size()), std::uint32_t(text.size())};
    for (const char ch : text) chars_ += foldedChar(ch);
    spans_.push_back(span);
    const std::size_t mask = slots_.size() - 1;
    // Linear probing ends because at least half the slots are empty. A slot holds the span's index
    // plus one, so 0 marks an empty slot.
    for (std::size_t i = span.hash & mask;; i = (i + 1) & mask)
        if (!slots_[i]) {
            slots_[i] = std::uint32_t(spans_.size());
            return;
        }
}

bool ProcCall::TextSet::contains(std::string_view text) const {
    if (slots_.empty()) return false;
    const std::uint64_t hash = foldedHash(text);
    const std::size_t mask = slots_.size() - 1;
    // Probing stops at the first empty slot; the hash and length rule a span out before its folded
    // bytes are compared.
    for (std::size_t i = hash & mask; slots_[i]; i = (i + 1) & mask) {
        const Span& span = spans_[slots_[i] - 1];
        if (span.hash != hash || span.length != text.size()) continue;
        const std::string_view held = at(span);
        bool same = true;
        for (std::size_t c = 0; c < text.size() && same; ++c) same = held[c] == foldedChar(text[c]);
        if (same) return true;
    }
    return false;
}

void ProcCall::TextSet::grow() {
    // Every slot is rebuilt from the spans; chars_ stays as it is, since the spans keep their
    // offsets into it.
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = 0; s < spans_.size(); ++s)
        for (std::size_t i = spans_[s].hash & mask;; i = (i + 1) & mask)
            if (!slots_[i]) {
                slots_[i] = std::uint32_t(s + 1);
                break;
            }
}

ProcCall::TextSet::TextSet(sqlite3* handle, const char* function) : handle_(handle), function_(function) {
    // The set itself is the function's user data, so it must outlive any statement that calls the
    // function; the destructor removes the function by registering it again with no callbacks.
    if (sqlite3_create_function_v2(handle_, function_, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, isOneOfTheTexts, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw sqlite::failure(handle_, SQLITE_ERROR, QStringLiteral("The function %1 cannot be made.").arg(QLatin1String(function_)));
}

ProcCall::TextSet::~TextSet() {
    sqlite3_create_function_v2(handle_, function_, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, nullptr, nullptr, nullptr);
}

std::unique_ptr<ProcCall::TextSet> ProcCall::textSet(const char* function, const QString& sqliteSql, const QVariantList& binds) const {
    auto set = std::make_unique<TextSet>(handle_, function);
    sqlite::Rows rows(handle_, sqliteSql);
    rows.start(binds);
    // Null values are skipped; texts equal after folding are stored once, since insert returns
    // early on a match.
    while (rows.next())
        if (!rows.isNull(0)) set->insert(rows.text(0));
    return set;
}

QDateTime serverNow() {
    const auto& c = clock();
    // An empty function, by default or after setServerClock is given one, falls back to the local
    // current time.
    return c ? c() : QDateTime::currentDateTime();
}

void setServerClock(std::function<QDateTime()> c) { clock() = std::move(c); }

}  // namespace db
