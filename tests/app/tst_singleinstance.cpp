// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"
#include "app/SingleInstance.h"
#include "common/VersionedTitle.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <future>

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// What a second copy is answered. It asks from a thread of its own, as another
// process would, while the first copy's events run here.
FirstCopyAnswer Ask(SingleInstance& second, const SecondCopyRequest& request)
{
    std::future<FirstCopyAnswer> answer =
        std::async(std::launch::async, [&second, request] { return second.askFirstCopy(request, 5000); });
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

} // namespace

// Two copies of the program for one user, here in one process.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void handedQuickLaunchIsAnsweredAtOnce_data();
    void handedQuickLaunchIsAnsweredAtOnce();
    void releasedCopyLetsTheNextOneBeFirst();
};

void TestSingleInstance::handedQuickLaunchIsAnsweredAtOnce_data()
{
    QTest::addColumn<LaunchRefusal>("refusal");
    QTest::newRow("launched") << LaunchRefusal::None;
    QTest::newRow("a launch waits") << LaunchRefusal::LaunchWaiting;
    QTest::newRow("a dialog is open") << LaunchRefusal::DialogOpen;
}

// A quick launch handed over is answered before anything is started: refused, the
// second copy learns why (and ends with an error) and the first copy tells its user;
// otherwise the first copy carries it out.
void TestSingleInstance::handedQuickLaunchIsAnsweredAtOnce()
{
    QFETCH(LaunchRefusal, refusal);
    TestContext t;
    const QString key = t.path(QStringLiteral("store.conf"));
    SingleInstance first(key);
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    first.setQuickLaunchCheck([refusal] { return refusal; });
    QWidget editor;
    editor.setWindowTitle(VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    QSignalSpy launched(&first, &SingleInstance::quickLaunchRequested);
    QSignalSpy refused(&first, &SingleInstance::quickLaunchRefused);

    SingleInstance second(key);
    QCOMPARE(second.claim(), SingleInstance::Claim::AnotherRuns);
    const FirstCopyAnswer answer =
        Ask(second, {.titleText = VersionedTitle(), .profileFile = {}, .quickLaunch = QStringLiteral("duel.vpf")});
    QVERIFY(answer.taken);
    QCOMPARE(answer.refusal, refusal);
    QTRY_COMPARE(launched.size() + refused.size(), 1);
    if (refusal == LaunchRefusal::None) {
        QCOMPARE(launched.first().first().toString(), QStringLiteral("duel.vpf"));
    } else {
        QCOMPARE(refused.first().first().value<LaunchRefusal>(), refusal);
    }
}

// A first copy that is ending lets go: a copy started meanwhile is a first copy of its
// own, not one handed the window that is going.
void TestSingleInstance::releasedCopyLetsTheNextOneBeFirst()
{
    TestContext t;
    const QString key = t.path(QStringLiteral("store.conf"));
    SingleInstance first(key);
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QWidget editor;
    editor.setWindowTitle(VersionedTitle() + QStringLiteral(" - <current SS settings>"));
    first.release();
    SingleInstance next(key);
    QCOMPARE(next.claim(), SingleInstance::Claim::First);
    SingleInstance third(key);
    QCOMPARE(third.claim(), SingleInstance::Claim::AnotherRuns);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
