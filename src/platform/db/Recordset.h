#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace db {

class Connection;

namespace detail {

// Memory for a PlainArray: small blocks from malloc, large ones mapped straight from the system
// and grown with mremap, so a long result's cells are never copied as it grows, whatever the
// allocator's own threshold for mapping has become. A mapped block's pages are made ready a run at
// a time ahead of the writing (one system call, not a page fault for every page).
struct Block {
    void* data = nullptr;
    size_t bytes = 0;  // capacity
    size_t ready = 0;  // the first bytes, writable without a fault
    bool mapped = false;
};
// Grows `block` to at least `bytes`, keeping its first `used` bytes; throws std::bad_alloc.
void growBlock(Block& block, size_t bytes, size_t used);
// Makes the first `bytes` of `block` ready (and a run beyond them, within its capacity).
void prepareBlock(Block& block, size_t bytes) noexcept;
void freeBlock(Block& block) noexcept;

// A growable array of plain values (see Block): a large array grows in place (the system remaps
// its pages) instead of being copied into a new one at every doubling, as a vector would be, so
// reading a long result neither moves its cells nor touches their pages twice.
template <typename T>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainArray() = default;
    PlainArray(const PlainArray& o) { assign(o.data(), o.size_); }
    PlainArray(PlainArray&& o) noexcept : block_(o.block_), size_(o.size_), limit_(o.limit_) { o.release(); }
    PlainArray& operator=(const PlainArray& o) {
        if (this != &o) {
            size_ = 0;
            assign(o.data(), o.size_);
        }
        return *this;
    }
    PlainArray& operator=(PlainArray&& o) noexcept {
        if (this != &o) {
            freeBlock(block_);
            block_ = o.block_;
            size_ = o.size_;
            limit_ = o.limit_;
            o.release();
        }
        return *this;
    }
    ~PlainArray() { freeBlock(block_); }

    size_t size() const { return size_; }
    const T* data() const { return static_cast<const T*>(block_.data); }
    T& operator[](size_t i) { return static_cast<T*>(block_.data)[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    void reserve(size_t n) {
        if (n > capacity()) grow(n);
    }
    void push_back(T v) {
        if (size_ >= limit_) more(size_ + 1);
        (*this)[size_++] = v;
    }
    void append(const T* p, size_t n) {
        if (n == 0) return;
        if (size_ + n > limit_) more(size_ + n);
        std::memcpy(&(*this)[size_], p, n * sizeof(T));
        size_ += n;
    }
    void resize(size_t n, T fill) {
        reserve(n);
        for (size_t i = size_; i < n; ++i) (*this)[i] = fill;
        size_ = n;
    }

private:
    size_t capacity() const { return block_.bytes / sizeof(T); }
    void assign(const T* p, size_t n) {
        reserve(n);
        if (n) std::memcpy(block_.data, p, n * sizeof(T));
        size_ = n;
    }
    void grow(size_t n) {
        growBlock(block_, n * sizeof(T), size_ * sizeof(T));
        limit_ = block_.mapped ? block_.ready / sizeof(T) : capacity();
    }
    // Room for n values: more capacity, or more of it made ready.
    void more(size_t n) {
        if (n > capacity()) grow(std::max(n, capacity() < 16 ? 16 : capacity() * 2));
        if (block_.mapped) {
            prepareBlock(block_, n * sizeof(T));
            limit_ = block_.ready / sizeof(T);
        }
    }
    void release() {
        block_ = Block{};
        size_ = limit_ = 0;
    }
    Block block_;
    size_t size_ = 0;
    size_t limit_ = 0;  // values that fit without a call here: the capacity, or its ready part
};

}  // namespace detail

// One column of a result, kept lean: a tag and eight bytes for each row. A text of up to eight
// bytes is kept in those eight; a longer one (UTF-8, as it came) in the column's own buffer, where
// a text met again while reading (a request's reference on each of its lines, a description from
// a short list) is kept once. A cell becomes a QVariant or a QString only when it is read.
class ResultColumn {
public:
    enum Tag : quint8 { Null, Int, Long, Real, Bool, Text, ShortText, DateText, Other };

    // The texts a column met last while it is read, so it can keep a repeated one once: one per
    // column, used only by whoever appends that column's rows.
    struct RecentTexts {
        quint64 seen[64] = {};  // a stored text's payload, 0 for none
    };

    size_t size() const { return tags_.size(); }
    Tag tag(size_t row) const { return Tag(tags_[row]); }
    void reserve(size_t rows);
    void appendNull() { push(Null, 0); }
    void appendLong(qint64 v) { push(Long, quint64(v)); }
    void appendReal(double v);
    void appendBool(bool v) { push(Bool, v ? 1 : 0); }
    // A text as the database gave it; a date text is read back as a date when it has the stored
    // form (yyyy-MM-dd or yyyy-MM-dd hh:mm:ss), as itself otherwise. With `recent`, a text equal
    // to one met lately shares its bytes.
    void appendText(const char* utf8, qsizetype bytes, bool dateText = false, RecentTexts* recent = nullptr);
    void append(const QVariant& v);
    void set(size_t row, const QVariant& v);
    void resize(size_t rows);  // new rows are Null

    QVariant value(size_t row) const;
    // What Recordset::toText(value(row)) gives, without making the QVariant.
    QString text(size_t row) const;

private:
    void push(Tag tag, quint64 payload) { tags_.push_back(tag); payload_.push_back(payload); }
    void store(size_t row, const QVariant& v);
    QByteArray bytes(size_t row) const;
    detail::PlainArray<quint8> tags_;
    // The number's bits; a short text's bytes (the rest zero); or a text's offset in `texts_`
    // (40 bits) and length (24 bits).
    detail::PlainArray<quint64> payload_;
    detail::PlainArray<char> texts_;
    std::vector<QVariant> others_;  // values of any other kind, and texts too long for the payload
};

// A client-side snapshot of a result: every row read at once, then walked with moveNext.
// Fields are found by name (case-insensitive) or by position. Null reads as the empty text.
// A recordset opened from a one-table select is updatable: setValue + update() writes the row
// back, provided it still holds the values that were read (optimistic locking), and changes that
// one row only: a write that would change none, several, or every row is not made.
class Recordset {
public:
    Recordset();
    Recordset(QStringList columns, std::vector<QVariant> cells);  // row by row
    // Column by column, of equal lengths.
    static Recordset fromColumns(QStringList columns, std::vector<ResultColumn> data);
    // The columns at `positions`, in that order, named `names`; every row, not updatable.
    Recordset columnsAt(const std::vector<int>& positions, QStringList names) const;

    int fieldCount() const { return int(columns_.size()); }
    const QStringList& fieldNames() const { return columns_; }
    QString fieldName(int i) const { return columns_.value(i); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    int recordCount() const { return rowCount_; }
    bool eof() const { return pos_ >= rowCount_; }
    bool bof() const { return pos_ < 0 || rowCount_ == 0; }
    bool isEmpty() const { return rowCount_ == 0; }
    int absolutePosition() const { return pos_; }
    void moveFirst() { pos_ = 0; }
    void moveNext() { if (pos_ < rowCount_) ++pos_; }
    void movePrevious() { if (pos_ >= 0) --pos_; }
    void moveLast() { pos_ = rowCount_ - 1; }
    void moveTo(int row) { pos_ = row; }

    // Current row. An unknown field name throws db::Error naming the field.
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    bool isNull(int field) const { return value(field).isNull(); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString text(int field) const;
    QString text(const QString& field) const;
    double number(int field) const { return toNumber(value(field)); }
    double number(const QString& field) const { return toNumber(value(field)); }
    qlonglong integer(const QString& field) const { return qlonglong(toNumber(value(field))); }
    bool boolean(const QString& field) const { return toBoolean(value(field)); }
    QDate date(const QString& field) const { return toDateTime(value(field)).date(); }
    QDateTime dateTime(const QString& field) const { return toDateTime(value(field)); }

    // Any row, any field; for binding to grids. cellText(row, field) is toText(cell(row, field)).
    QVariant cell(int row, int field) const { return (*data_)[size_t(field)].value(size_t(row)); }
    QString cellText(int row, int field) const { return (*data_)[size_t(field)].text(size_t(row)); }

    // Conversions as the classic runtime made them: numbers without trailing zeros, dates as
    // mm/dd/yyyy (with the time when it is not midnight), booleans as True/False.
    static QString toText(const QVariant& v);
    static double toNumber(const QVariant& v);
    static bool toBoolean(const QVariant& v);
    static QDateTime toDateTime(const QVariant& v);

    // Updating (only when opened from a one-table select).
    bool isUpdatable() const { return bool(target_); }
    void setValue(const QString& field, const QVariant& v);
    void addNew();   // a new row, written by update()
    // Throws db::Error, nothing written, when the row changed since it was read
    // (ChangedByAnother), when what it was read by finds several rows, or when nothing does.
    void update();

private:
    friend class Connection;
    struct UpdateTarget {
        Connection* connection = nullptr;
        QString table;       // as the database knows it, e.g. RADIOLOGY.tbKRAVOPD
        std::vector<QVariant> original;  // values of the current row as read
        std::vector<QVariant> pending;   // values set since
        std::vector<bool> changed;
        bool adding = false;
        // The columns the select picked its row by ("where A = ? and B = ?"): the row's key.
        QStringList key;
    };
    void checkPosition() const;
    void beginEdit();

    QStringList columns_;
    // Shared between copies (a grid keeps the recordset it shows); copied before a write.
    std::shared_ptr<std::vector<ResultColumn>> data_;
    std::vector<ResultColumn>& writableData();
    std::vector<QVariant> row(int r) const;
    int rowCount_ = 0;
    int pos_ = 0;
    std::shared_ptr<UpdateTarget> target_;
};

}  // namespace db
