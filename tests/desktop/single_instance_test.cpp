#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <unistd.h>

#include "desktop_test_support.h"
#include "platform/qt/single_instance.h"
#include "support/test_runtime.h"

namespace {

using desktop_test::runSelf;
using desktop_test::startSelf;
using desktop_test::waitFor;

QString dirOf(const testing_rt::TempDir& t) { return QString::fromStdString(t.path().string()); }

// Another game process holding `dir`, started and confirmed.
std::unique_ptr<QProcess> otherGameOn(const QString& dir) {
    auto p = startSelf({"--hold-saves", dir});
    bool held = waitFor([&] { return p->canReadLine() || p->state() == QProcess::NotRunning; });
    EXPECT_TRUE(held && p->readLine().trimmed() == "held") << "the other game did not take the saves";
    return p;
}

TEST(OneGamePerSave, ASecondLaunchRaisesTheRunningGameWithItsToken) {
    testing_rt::TempDir saves;
    plat::SingleInstance running(dirOf(saves));
    ASSERT_TRUE(running.acquire());
    std::vector<QString> asked;
    running.onRaiseRequest = [&](const QString& token) { asked.push_back(token); };

    // The second launch is another process on the same folder: it may not take it, and its
    // request reaches the running game.
    plat::SingleInstance second(dirOf(saves));
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(runSelf({"--ask-raise", dirOf(saves), "launcher-token"}), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "launcher-token");
}

TEST(OneGamePerSave, OnlyTheRunningGameAnswersASecondLaunch) {
    testing_rt::TempDir saves;
    plat::SingleInstance running(dirOf(saves));
    ASSERT_TRUE(running.acquire());
    std::vector<QString> asked;
    running.onRaiseRequest = [&](const QString& token) { asked.push_back(token); };

    // Its socket is in a folder of this user's that nobody else may enter.
    const QFileInfo folder(QFileInfo(running.serverName()).path());
    ASSERT_TRUE(folder.isDir()) << running.serverName().toStdString();
    EXPECT_EQ(folder.ownerId(), ::getuid());
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(folder.permissions() & others);

    // Another program listening under the game's name in the shared /tmp (any user may make one
    // there) is never asked: the launch reaches the game that holds the saves.
    const QString bare = QFileInfo(running.serverName()).fileName();
    QLocalServer squatter;
    QLocalServer::removeServer(bare);
    ASSERT_TRUE(squatter.listen(bare));
    EXPECT_EQ(runSelf({"--ask-raise", dirOf(saves), "launcher-token"}), 0);
    EXPECT_EQ(asked, std::vector<QString>{"launcher-token"});
    EXPECT_FALSE(squatter.hasPendingConnections());
}

TEST(OneGamePerSave, ALiveGameInAnotherProcessKeepsTheSaves) {
    testing_rt::TempDir saves;
    auto other = otherGameOn(dirOf(saves));
    plat::SingleInstance me(dirOf(saves));
    EXPECT_FALSE(me.acquire());
    other->kill();
    other->waitForFinished();
}

TEST(OneGamePerSave, TheLockOfAKilledGameDoesNotBlockTheNextStart) {
    testing_rt::TempDir saves;
    auto killed = otherGameOn(dirOf(saves));
    killed->kill();  // SIGKILL: no clean-up, the lock file and the socket stay behind
    killed->waitForFinished();
    ASSERT_TRUE(QFile::exists(dirOf(saves) + "/tovelia.lock"));

    plat::SingleInstance next(dirOf(saves));
    ASSERT_TRUE(next.acquire());
    // ...and it answers the launch after it, over the socket the killed game left behind.
    int raised = 0;
    next.onRaiseRequest = [&](const QString&) { ++raised; };
    EXPECT_EQ(runSelf({"--ask-raise", dirOf(saves), "-"}), 0);
    EXPECT_EQ(raised, 1);
}

TEST(OneGamePerSave, GamesOnDifferentSavesDoNotMeet) {
    testing_rt::TempDir a, b;
    plat::SingleInstance first(dirOf(a)), second(dirOf(b));
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(second.acquire());
    EXPECT_NE(first.serverName(), second.serverName());
}

TEST(OneGamePerSave, TheSavesAreFreeAgainWhenTheGameEnds) {
    testing_rt::TempDir saves;
    {
        plat::SingleInstance first(dirOf(saves));
        ASSERT_TRUE(first.acquire());
    }
    plat::SingleInstance next(dirOf(saves));
    EXPECT_TRUE(next.acquire());
}

TEST(OneGamePerSave, AFolderWhereNoLockCanBeMadeDoesNotStopTheGame) {
    testing_rt::TempDir tmp;
    QFile blocker(dirOf(tmp) + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    plat::SingleInstance game(dirOf(tmp) + "/file/saves");
    EXPECT_TRUE(game.acquire());
}

TEST(OneGamePerSave, NobodyAnsweringIsReportedAsSuch) {
    testing_rt::TempDir saves;
    plat::SingleInstance lonely(dirOf(saves));
    EXPECT_FALSE(lonely.askRunningToRaise(200, {}));
}

}  // namespace
