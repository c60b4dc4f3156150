// Two workstations cancelling the same charge slip at the same moment: each has the slip's lines
// on screen, both press "&Cancel Charge Slip" together, and the slip is reversed once.
#include "SlipsFixture.h"

#include "cash/ChargeSlipRecords.h"
#include "components/Ostravin.h"
#include "hospital/Hospital.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>

namespace slips {
namespace {

// Set in a child's environment so that the same program knows it is running as a workstation.
constexpr char kChildVariable[] = "NESTOVIA_SLIPS_CHILD";

bool isChild() { return qEnvironmentVariableIsSet(kChildVariable); }

// This test program again, running Child.<test> with the store, the slip and the signal file.
std::unique_ptr<QProcess> startChild(const QString& test, const QMap<QString, QString>& env) {
    // The child inherits this process's environment plus the child marker and the given values,
    // and runs only the named Child test of this same program.
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    for (auto it = env.cbegin(); it != env.cend(); ++it) e.insert(it.key(), it.value());
    p->setProcessEnvironment(e);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Child.") + test});
    return p;
}

// Reads the child's output until a line beginning with `word` comes; gives that line.
QString waitForLine(QProcess& p, const QString& word, int ms = 60000) {
    QString seen;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (p.canReadLine() || p.waitForReadyRead(100)) {
            while (p.canReadLine()) {
                const QString line = QString::fromUtf8(p.readLine()).trimmed();
                if (line.startsWith(word)) return line;
                seen += line + QLatin1Char('\n');
            }
        }
        // Stops early once the child has ended and no full line is left to read.
        if (p.state() == QProcess::NotRunning && !p.canReadLine()) break;
    }
    ADD_FAILURE() << "no \"" << word.toStdString() << "\" from the child; it said:\n"
                  << seen.toStdString() << p.readAllStandardError().toStdString();
    return {};
}

class TwoWorkstations : public SlipsTest {};

TEST_F(TwoWorkstations, CancellingTheSameSlipAtOnceReversesItOnce) {
    // Inside a child this test does nothing, so a child never starts children of its own.
    if (isChild()) GTEST_SKIP();
    const Patient p = outPatient();
    const QString ref = saveSlip(session.conn(), p);
    // The signal file lives in the store's data directory, which both children are given.
    const QString go = QDir(session.db.dataDir()).filePath(QStringLiteral("go"));
    const QMap<QString, QString> env{{QStringLiteral("NESTOVIA_SLIPS_DIR"), session.db.dataDir()},
                                     {QStringLiteral("NESTOVIA_SLIPS_REF"), ref},
                                     {QStringLiteral("NESTOVIA_SLIPS_GO"), go}};
    auto a = startChild(QStringLiteral("CancelsTheSlip"), env);
    auto b = startChild(QStringLiteral("CancelsTheSlip"), env);
    // Both have the slip's three lines on screen before either presses the button.
    EXPECT_EQ(waitForLine(*a, QStringLiteral("listed")), "listed 3");
    EXPECT_EQ(waitForLine(*b, QStringLiteral("listed")), "listed 3");
    // Opening for writing creates the file, which is the signal both children wait for.
    QFile(go).open(QIODevice::WriteOnly);

    int total = 0;
    QStringList outcomes;
    for (QProcess* child : {a.get(), b.get()}) {
        const QString line = waitForLine(*child, QStringLiteral("reversed"));
        // The second word of the line is the count of lines reversed.
        total += line.section(QLatin1Char(' '), 1, 1).toInt();
        outcomes << line;
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    }
    outcomes.sort();
    // Sorted so the order in which the children finish does not matter: one reverses all three
    // lines, the other nothing.
    EXPECT_EQ(outcomes, (QStringList{"reversed 0 Nothing", "reversed 3 Cancelled"}));
    EXPECT_EQ(total, 3);
    const SlipState st = stateOf(session, ref);
    EXPECT_EQ(st.standing, 0);
    EXPECT_EQ(st.reversals, 3);
    // One stock-card movement for the supply's issue and one for its single reversal.
    EXPECT_EQ(st.stockCards, 2) << "one issue, one reversal";
    // The stock started at 10; the issue of 2 made it 8 and the one reversal brings it back to 10.
    EXPECT_EQ(st.onHand, 10);
}

// One workstation: lists the slip, waits for the signal, cancels what it listed.
TEST(Child, CancelsTheSlip) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    // The child installs only the schema and then connects to the parent's store through the data
    // directory it was given.
    hospital::install(hospital::Data::SchemaOnly);
    auto conn = support::openWorkstation(qEnvironmentVariable("NESTOVIA_SLIPS_DIR"));
    ::session().DeptRevenueID = QStringLiteral("WC");
    ::session().DrugInfo = std::make_unique<Ostravin::clsDrug>();
    ASSERT_TRUE(::session().DrugInfo->InitConnect(conn.get()));
    const QString ref = qEnvironmentVariable("NESTOVIA_SLIPS_REF");
    const Patient p = outPatient();

    cash::ChargeSlipRecords records(*conn);
    std::vector<cash::SlipLine> lines;
    for (db::Recordset rs = records.SlipLines(ref); !rs.eof(); rs.moveNext())
        lines.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6)});
    // Flushed at once so the parent's waitForLine sees the line while the child waits.
    std::printf("listed %d\n", int(lines.size()));
    std::fflush(stdout);
    const QString go = qEnvironmentVariable("NESTOVIA_SLIPS_GO");
    // Waits up to 6000 × 5 ms, 30 seconds, for the signal, then cancels even if it never came.
    for (int i = 0; i < 6000 && !QFile::exists(go); ++i) QThread::msleep(5);

    // The cancellation uses the lines listed before the signal, not lines read again afterwards.
    const auto result = records.CancelSlip({p.hospital, p.admission, ref}, lines);
    std::printf("reversed %d %s\n", result.linesReversed,
                result.outcome == cash::ChargeSlipRecords::Outcome::Cancelled ? "Cancelled" : "Nothing");
    std::fflush(stdout);
    ::session().DrugInfo.reset();
}

}  // namespace
}  // namespace slips
