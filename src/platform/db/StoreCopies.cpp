#include "StoreCopies.h"

#include "StoreFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::store {
namespace {

QString errnoText(int e) { return QString::fromLocal8Bit(strerror(e)); }

// Writes all of `data` at `at`; false (errno set) when it cannot.
bool writeAllAt(int fd, const char* data, size_t n, off_t at) {
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(fd, data + done, n - done, at + off_t(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += size_t(w);
    }
    return true;
}

// The two files of a copy, open; closed when it ends. `why` is set when either cannot be opened.
struct CopyFiles {
    int in = -1;
    int out = -1;
    QString why;

    CopyFiles(const QString& from, const QString& to, int outFlags, mode_t mode = 0) : ownsIn_(true) {
        in = ::open(local(from).constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            why = errnoText(errno);
            return;
        }
        openOut(to, outFlags, mode);
    }
    // The copy alone: `in` is a descriptor the caller keeps (and closes).
    CopyFiles(const QString& to, int outFlags) { openOut(to, outFlags, 0); }
    ~CopyFiles() {
        if (ownsIn_ && in >= 0) ::close(in);
        if (out >= 0) ::close(out);
    }
    CopyFiles(const CopyFiles&) = delete;
    CopyFiles& operator=(const CopyFiles&) = delete;

    // Syncs (with `sync`) and closes the copy: gives `why` or what went wrong there.
    QString finish(bool sync) {
        if (why.isEmpty() && sync && ::fsync(out) != 0) why = errnoText(errno);
        const int rc = ::close(out);
        if (rc != 0 && why.isEmpty()) why = errnoText(errno);
        out = -1;
        return why;
    }

private:
    void openOut(const QString& to, int outFlags, mode_t mode) {
        out = ::open(local(to).constData(), outFlags | O_CLOEXEC, mode);
        if (out < 0) why = errnoText(errno);
    }
    const bool ownsIn_ = false;
};

constexpr size_t kSyncedStretch = size_t(32) << 20;

}  // namespace

dev_t deviceOf(const QString& path) {
    QString at = QDir::cleanPath(QDir(path).absolutePath());
    for (;;) {
        struct stat st {};
        if (::stat(local(at).constData(), &st) == 0) return st.st_dev;
        const QString up = QFileInfo(at).path();
        if (up == at) return 0;
        at = up;
    }
}

QString copyFile(const QString& from, const QString& to, bool sync, qint64 keepFree) {
    CopyFiles files(from, to, O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (!files.why.isEmpty()) return files.why;
    const int in = files.in, out = files.out;
    bool byKernel = true;
    std::vector<char> buffer;
    qint64 written = 0;
    const QString folder = QFileInfo(to).path();
    struct stat fromStat {};
    const qint64 whole = ::fstat(in, &fromStat) == 0 ? qint64(fromStat.st_size) : 0;
    qint64 copied = 0;
    for (;;) {
        if (keepFree >= 0) {
            // Room for the next stretch, and what the others need after it.
            const qint64 next = qBound<qint64>(0, whole - copied, qint64(kSyncedStretch));
            const qint64 room = roomAt(folder);
            if (room >= 0 && room < keepFree + next) {
                files.why = QStringLiteral("the disk ran short of room: %1 left, which the saves need").arg(bytesText(qMax<qint64>(room, 0)));
                break;
            }
        }
        ssize_t n = -1;
        if (byKernel) {
            // Synced as it goes, a stretch at a time: a save's own sync then never waits behind
            // gigabytes the copy left for the disk. Each stretch's writing starts as soon as it is
            // copied, and the copy waits only for the stretches before it: the disk never idles
            // between stretches, and holds at most two of them unwritten.
            n = ::copy_file_range(in, nullptr, out, nullptr, sync || keepFree >= 0 ? kSyncedStretch : size_t(1) << 30, 0);
            if (n > 0 && sync) {
                ::sync_file_range(out, copied, n, SYNC_FILE_RANGE_WRITE);
                if (copied > 0) ::sync_file_range(out, 0, copied, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            }
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                byKernel = false;
                continue;
            }
        } else {
            buffer.resize(keepFree >= 0 ? kSyncedStretch : size_t(4) << 20);
            n = ::read(in, buffer.data(), buffer.size());
            if (n > 0 && sync && (written += n) >= qint64(kSyncedStretch)) {
                ::fdatasync(out);
                written = 0;
            }
            if (n > 0 && !writeAllAt(out, buffer.data(), size_t(n), off_t(copied))) n = -1;
        }
        if (n == 0) break;
        if (n > 0) copied += n;
        if (n < 0) {
            if (errno == EINTR) continue;
            files.why = errnoText(errno);
            break;
        }
    }
    return files.finish(sync);
}

QString catchUp(const QString& from, const QString& to, bool sync) {
    const int in = ::open(local(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errnoText(errno);
    ByteRanges differ;
    QString why = differences(in, to, &differ);
    if (why.isEmpty()) why = copyRanges(in, to, differ, sync);
    ::close(in);
    return why;
}

QString differences(int from, const QString& to, ByteRanges* differ) {
    differ->clear();
    struct stat fromStat {}, toStat {};
    if (::fstat(from, &fromStat) != 0) return errnoText(errno);
    CopyFiles files(to, O_RDONLY);
    if (!files.why.isEmpty()) return files.why;
    if (::fstat(files.out, &toStat) != 0) return errnoText(errno);
    // No one writes the file meanwhile (its read lock is held): its parts are compared at once, a
    // thread each, up to four (what it costs is reading both from memory).
    constexpr off_t kStretch = off_t(1) << 20;
    constexpr ssize_t kBlock = 512;  // the least page a database file has
    const off_t whole = fromStat.st_size;
    const int parts = int(std::clamp<off_t>(whole / (kStretch * 64), 1, 4));
    const off_t piece = whole / parts / kStretch * kStretch;
    std::vector<int> errors(size_t(parts), 0);
    std::vector<ByteRanges> found(static_cast<size_t>(parts));
    const auto comparePart = [&](int part) {
        std::vector<char> a(static_cast<size_t>(kStretch)), b(static_cast<size_t>(kStretch));
        const off_t end = part == parts - 1 ? whole : piece * (part + 1);
        for (off_t at = piece * part; at < end;) {
            const ssize_t n = ::pread(from, a.data(), size_t(std::min(kStretch, end - at)), at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                errors[size_t(part)] = n < 0 ? errno : EIO;  // shorter than it was when its read lock was taken
                return;
            }
            const ssize_t m = std::max<ssize_t>(::pread(files.out, b.data(), size_t(n), at), 0);
            if (m != n || std::memcmp(a.data(), b.data(), size_t(n)) != 0) {
                // The blocks that differ, each run of them as one range.
                const auto differs = [&](ssize_t x) {
                    return x >= m || std::memcmp(a.data() + x, b.data() + x, size_t(std::min(kBlock, n - x))) != 0;
                };
                for (ssize_t i = 0; i < n;) {
                    if (!differs(i)) {
                        i += kBlock;
                        continue;
                    }
                    ssize_t j = i + kBlock;
                    while (j < n && differs(j)) j += kBlock;
                    j = std::min(j, n);
                    ByteRanges& r = found[size_t(part)];
                    if (!r.empty() && r.back().second == at + i) r.back().second = at + j;
                    else r.emplace_back(at + i, at + j);
                    i = j;
                }
            }
            at += n;
        }
    };
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part) helpers.emplace_back(comparePart, part);
    comparePart(0);
    for (std::thread& t : helpers) t.join();
    for (const int e : errors)
        if (e != 0) return errnoText(e);
    for (const ByteRanges& r : found) differ->insert(differ->end(), r.begin(), r.end());
    // What the copy holds beyond the file's end goes too.
    if (toStat.st_size > whole) differ->emplace_back(whole, qint64(toStat.st_size));
    return files.finish(false);
}

QString copyRanges(int from, const QString& to, const ByteRanges& ranges, bool sync) {
    struct stat fromStat {};
    if (::fstat(from, &fromStat) != 0) return errnoText(errno);
    CopyFiles files(to, O_RDWR);
    if (!files.why.isEmpty()) return files.why;
    constexpr qint64 kStretch = qint64(1) << 20;
    std::vector<char> buffer;
    for (const auto& [first, end] : ranges) {
        for (qint64 at = first; at < std::min<qint64>(end, fromStat.st_size);) {
            buffer.resize(size_t(std::min(kStretch, end - at)));
            const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errnoText(errno) : errnoText(EIO);
            if (!writeAllAt(files.out, buffer.data(), size_t(n), at)) return errnoText(errno);
            at += n;
        }
    }
    if (::ftruncate(files.out, fromStat.st_size) != 0) files.why = errnoText(errno);
    return files.finish(sync);
}

FileStamp stampOf(int fd) {
    FileStamp stamp;
    if (fd < 0) return stamp;
    struct stat st {};
    unsigned char counter[4] = {};
    if (::fstat(fd, &st) == 0 && ::pread(fd, counter, sizeof counter, 24) == ssize_t(sizeof counter)) {
        stamp.known = true;
        stamp.changeCounter = quint32(counter[0]) << 24 | quint32(counter[1]) << 16 | quint32(counter[2]) << 8 | quint32(counter[3]);
        stamp.size = qint64(st.st_size);
        stamp.inode = quint64(st.st_ino);
        stamp.changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        stamp.statusChangedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    }
    return stamp;
}

}  // namespace db::store
