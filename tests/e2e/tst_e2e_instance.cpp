#include "E2eSupport.h"

#include <QTest>

using namespace vantrel::e2e;

// Two real copies of the program on one X server.
class TestE2eInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyBringsBackTheHiddenFirst();
    void staleLockDoesNotBlock();
};

void TestE2eInstance::secondCopyBringsBackTheHiddenFirst()
{
    // With a tray the quiet start hides the editor (without one it would only minimise it).
    TrayHost tray;
    QVERIFY2(tray.running(), "trayer did not take the system tray");
    E2eUser user;
    user.makeGameFolder();
    QProcess* first = user.startVantrel({QStringLiteral("/Q")});
    // Quiet: loaded but hidden. Give it time to create its window and listen.
    QTest::qWait(2500);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 200));

    QProcess* second = user.startVantrel({});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitCode(), 0);

    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 5000), qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
}

void TestE2eInstance::staleLockDoesNotBlock()
{
    TrayHost tray;
    E2eUser user;
    user.makeGameFolder();
    QProcess* crashed = user.startVantrel({QStringLiteral("/Q")});
    QTest::qWait(2000);
    crashed->kill(); // leaves its lock file behind
    crashed->waitForFinished();

    QProcess* next = user.startVantrel({});
    QVERIFY2(WaitForVisibleWindow(QStringLiteral("Vantrel v1.61"), 10000), qPrintable(VisibleWindowTitles().join(u'|')));
    QCOMPARE(next->state(), QProcess::Running);
    next->kill();
    next->waitForFinished();
}

QTEST_GUILESS_MAIN(TestE2eInstance)
#include "tst_e2e_instance.moc"
